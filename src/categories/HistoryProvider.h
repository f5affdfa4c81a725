#pragma once

#include "CellCategories.h"

#include <QList>
#include <QObject>

#include <optional>

namespace duvuved {

class CategoryProvider;

// Undo and redo of the cell categorisation. Every change of the cells made while no batch is
// open becomes one step; a batch (one click, drag or fill) becomes at most one step, and a
// change that leaves the cells as they were becomes none. Snapshots share their unchanged
// blocks, so a long history stays small.
class HistoryProvider : public QObject
{
    Q_OBJECT
public:
    explicit HistoryProvider(CategoryProvider &categories, QObject *parent = nullptr);

    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index < m_entries.size() - 1; }
    const QList<CellCategories> &entries() const { return m_entries; }
    qsizetype index() const { return m_index; }
    bool isBatchOpen() const { return m_batchStart.has_value(); }

    void undo();
    void redo();
    // A second begin while a batch is open keeps the open batch and its starting snapshot, so
    // changes made since the first begin are never lost to the history.
    void beginBatchUpdate();
    // Does nothing when no batch is open.
    void endBatchUpdate();

Q_SIGNALS:
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);

private:
    void onCellCategoriesChanged(const CellCategories &cells);
    void record(const CellCategories &cells);
    void moveTo(qsizetype index);
    void notifyIfChanged(bool couldUndo, bool couldRedo);

    CategoryProvider &m_categories;
    QList<CellCategories> m_entries;
    qsizetype m_index = 0;
    std::optional<CellCategories> m_batchStart;
};

} // namespace duvuved
