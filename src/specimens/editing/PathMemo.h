#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <array>

namespace duvuved {

// Vertex lists read from path text, the last few remembered: an open edit reads the same
// outline at every mouse move and every frame, and a long freehand outline takes a while to
// read.
class PathMemo
{
public:
    // A shared copy: cheap, and safe from later reading.
    QList<QPointF> vertices(const QString &path);
    // Remembers vertices already known for the path (the path was written from them).
    void remember(const QString &path, const QList<QPointF> &vertices);
    void clear();

private:
    struct Entry
    {
        QString path;
        QList<QPointF> vertices;
        bool used = false;
    };
    Entry &next();

    std::array<Entry, 4> m_entries;
    std::size_t m_next = 0;
};

} // namespace duvuved
