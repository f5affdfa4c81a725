/*
 * Keeps a list of cell snapshots and an index into it, seeded with the provider's cells at
 * construction. Outside a batch, each cellCategoriesChanged goes to record, which drops any redo
 * entries and appends. Undo and redo move the index and push that snapshot back into the
 * CategoryProvider. The change signal this raises reaches record, which ignores it because the
 * cells equal the current entry.
 */
#include "HistoryProvider.h"

#include "CategoryProvider.h"

#include <utility>

namespace duvuved {

HistoryProvider::HistoryProvider(CategoryProvider &categories, QObject *parent)
    : QObject(parent), m_categories(categories), m_entries{categories.cellCategories()}
{
    connect(&m_categories, &CategoryProvider::cellCategoriesChanged, this,
            &HistoryProvider::onCellCategoriesChanged);
}

void HistoryProvider::undo()
{
    if (canUndo())
        moveTo(m_index - 1);
}

void HistoryProvider::redo()
{
    if (canRedo())
        moveTo(m_index + 1);
}

void HistoryProvider::beginBatchUpdate()
{
    if (!m_batchStart)
        m_batchStart = m_categories.cellCategories();
}

void HistoryProvider::endBatchUpdate()
{
    if (!m_batchStart)
        return;
    const CellCategories start = *std::exchange(m_batchStart, std::nullopt);
    const CellCategories &now = m_categories.cellCategories();
    // A batch whose cells end as they started, such as a drag back over the same cells, adds no
    // step.
    if (!(now == start))
        record(now);
}

void HistoryProvider::onCellCategoriesChanged(const CellCategories &cells)
{
    if (!m_batchStart)
        record(cells);
}

void HistoryProvider::record(const CellCategories &cells)
{
    if (cells == m_entries[m_index])
        return; // undo and redo land here: the cells equal the snapshot they restored
    const bool couldUndo = canUndo();
    const bool couldRedo = canRedo();
    // Cutting the list to m_index + 1 drops the redo entries: with 5 entries at index 2, it
    // becomes 3 long, then 4 once the new snapshot sits at index 3.
    m_entries.resize(m_index + 1);
    m_entries.append(cells);
    m_index = m_entries.size() - 1;
    notifyIfChanged(couldUndo, couldRedo);
}

void HistoryProvider::moveTo(qsizetype index)
{
    const bool couldUndo = canUndo();
    const bool couldRedo = canRedo();
    m_index = index;
    m_categories.setCellCategories(m_entries[m_index]);
    notifyIfChanged(couldUndo, couldRedo);
}

void HistoryProvider::notifyIfChanged(bool couldUndo, bool couldRedo)
{
    if (couldUndo != canUndo())
        Q_EMIT canUndoChanged(canUndo());
    if (couldRedo != canRedo())
        Q_EMIT canRedoChanged(canRedo());
}

} // namespace duvuved
