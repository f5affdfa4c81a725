/*
 * Remembers the vertices of the last four path texts in a ring of slots. Lookups compare text
 * linearly, and each new path overwrites the next slot in turn, so the oldest entry goes first.
 */
#include "PathMemo.h"

#include "specimens/geometry/ShapePath.h"

namespace duvuved {

QList<QPointF> PathMemo::vertices(const QString &path)
{
    for (const Entry &entry : m_entries)
        if (entry.used && entry.path == path)
            return entry.vertices;
    Entry &entry = next();
    // On a miss the text is parsed and stored in the next slot.
    entry = Entry{path, parsePath(path), true};
    return entry.vertices;
}

void PathMemo::remember(const QString &path, const QList<QPointF> &vertices)
{
    for (Entry &entry : m_entries)
        if (entry.used && entry.path == path)
            return;
    next() = Entry{path, vertices, true};
}

void PathMemo::clear()
{
    m_entries = {};
    m_next = 0;
}

PathMemo::Entry &PathMemo::next()
{
    Entry &entry = m_entries[m_next];
    // The index wraps after the last slot, so the ring holds four entries.
    m_next = (m_next + 1) % m_entries.size();
    return entry;
}

} // namespace duvuved
