/*
 * Keeps undo history as whole-list snapshots and a position: a recorded change drops every redo
 * step and becomes the newest snapshot, while an open batch holds back single changes until its
 * end compares against its start.
 */
#include "SpecimenHistory.h"

#include <utility>

namespace duvuved {

// One snapshot from the start keeps position 0 a valid index.
SpecimenHistory::SpecimenHistory(const SpecimenList &list) : m_snapshots{list} {}

void SpecimenHistory::restart(const SpecimenList &list)
{
    m_snapshots = {list};
    m_position = 0;
    m_batchStart.reset();
}

void SpecimenHistory::listChanged(const SpecimenList &list)
{
    if (m_batchStart || sameSpecimens(list, m_snapshots[m_position]))
        return;
    append(list);
}

void SpecimenHistory::beginBatch(const SpecimenList &list)
{
    if (!m_batchStart)
        m_batchStart = list;
}

void SpecimenHistory::endBatch(const SpecimenList &list)
{
    if (!m_batchStart)
        return;
    const SpecimenList start = *std::exchange(m_batchStart, std::nullopt);
    if (!sameSpecimens(list, start))
        append(list);
}

void SpecimenHistory::refit(StoredSpecimenRefit &refit)
{
    for (SpecimenList &snapshot : m_snapshots)
        snapshot = refit(snapshot);
    if (m_batchStart)
        m_batchStart = refit(*m_batchStart);
}

std::optional<SpecimenList> SpecimenHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    return m_snapshots[--m_position];
}

std::optional<SpecimenList> SpecimenHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    return m_snapshots[++m_position];
}

void SpecimenHistory::append(const SpecimenList &list)
{
    // E.g. five snapshots, position 2 after two undos: resize keeps 0 to 2, the list becomes 3,
    // and both redo steps are gone.
    m_snapshots.resize(m_position + 1);
    m_snapshots.append(list);
    m_position = m_snapshots.size() - 1;
}

} // namespace duvuved
