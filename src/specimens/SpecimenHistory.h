#pragma once

#include "SpecimenRefit.h"
#include "StoredSpecimen.h"

#include <QList>

#include <optional>

namespace duvuved {

// The undo history of one kind of specimen: snapshots of the kind's list and a position in
// them, and the batch that gathers several changes into one step.
class SpecimenHistory
{
public:
    explicit SpecimenHistory(const SpecimenList &list = {});

    // One snapshot of the list at position 0, batch closed: nothing to undo or redo.
    void restart(const SpecimenList &list);

    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position < m_snapshots.size() - 1; }
    const QList<SpecimenList> &snapshots() const { return m_snapshots; }
    qsizetype position() const { return m_position; }
    bool isBatchOpen() const { return m_batchStart.has_value(); }

    // The list changed: one step, unless a batch is open or the list equals the snapshot at
    // the position.
    void listChanged(const SpecimenList &list);
    // A second begin while a batch is open keeps the open batch and the list it started
    // from, so changes made since the first begin are never lost to the history.
    void beginBatch(const SpecimenList &list);
    // Closes an open batch: one step when the list differs from the one it started from.
    void endBatch(const SpecimenList &list);

    // Every snapshot, and the list an open batch started from, moved with the photo's surface;
    // the position and the steps stay.
    void refit(StoredSpecimenRefit &refit);

    // Moves the position and gives the snapshot the list becomes; none when there is no step.
    std::optional<SpecimenList> undo();
    std::optional<SpecimenList> redo();

private:
    void append(const SpecimenList &list);

    QList<SpecimenList> m_snapshots;
    qsizetype m_position = 0;
    std::optional<SpecimenList> m_batchStart;
};

} // namespace duvuved
