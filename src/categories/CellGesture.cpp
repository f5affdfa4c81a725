/*
 * Turns a press, drag and release on the grid into a new cell map. A CellGesture records the start
 * cell and, from that cell's state, whether the drag paints or clears. Each moveTo rebuilds the
 * preview for the rectangle between the start and current cells. result applies that preview, or
 * toggles the one cell when released where it began. Input maps are never changed: commits and
 * fills return a changed copy. shown lets drawing overlay the preview on the committed cells.
 */
#include "CellGesture.h"

#include "GridGeometry.h"

#include <algorithm>

namespace duvuved {

bool cellHasCategory(const CellCategories &cells, int number, const Category &category)
{
    const Category *current = cells.find(number);
    // Only ids are compared, so a cell painted with an older name or colour of the selected
    // category still counts as having it.
    return current && current->id == category.id;
}

ToggleMode toggleModeAt(const CellCategories &cells, int number, const Category &selected)
{
    // The mode is fixed once from the start cell. Pressing a cell that already has the selected
    // category makes the whole drag clear instead of paint.
    return cellHasCategory(cells, number, selected) ? ToggleMode::Off : ToggleMode::On;
}

CellPreview pressPreview(const CellCategories &cells, int number, const Category &selected)
{
    CellPreview preview;
    if (!cellHasCategory(cells, number, selected))
        preview.insert(number, selected);
    return preview;
}

CellPreview blockPreview(const CellCategories &cells, GridCell start, GridCell current,
                         const GridDimensions &grid, ToggleMode mode, const Category &selected)
{
    // Cells are numbered column by column, so the block's numbers come in rising order and
    // each one goes in at the end of the map.
    CellPreview preview;
    const std::optional<Category> painted = selected;
    for (int col = std::min(start.col, current.col); col <= std::max(start.col, current.col);
         ++col) {
        for (int row = std::min(start.row, current.row); row <= std::max(start.row, current.row);
             ++row) {
            const int number = cellNumber(row, col, grid);
            // In "on" mode every cell of the block gets an entry, even one already holding the
            // category, so commit rewrites it with the selected category as it is now. "Off" mode
            // lists only the cells that hold it.
            if (mode == ToggleMode::On)
                preview.insert(preview.cend(), number, painted);
            else if (cellHasCategory(cells, number, selected))
                preview.insert(preview.cend(), number, std::nullopt);
        }
    }
    return preview;
}

CellCategories commitCellGesture(const CellCategories &cells, GridCell start, GridCell current,
                                 const GridDimensions &grid, const CellPreview &preview,
                                 const Category &selected)
{
    CellCategories result = cells;
    // This branch is also taken when a drag returns to its start cell. The toggle then reads the
    // cells as they are now and ignores the preview.
    if (start == current) {
        const int number = cellNumber(start, grid);
        if (cellHasCategory(cells, number, selected))
            result.remove(number);
        else
            result.insert(number, selected);
        return result;
    }
    for (auto it = preview.constBegin(); it != preview.constEnd(); ++it) {
        // An empty entry means the cell is shown cleared, so it is removed.
        if (it.value())
            result.insert(it.key(), *it.value());
        else
            result.remove(it.key());
    }
    return result;
}

CellCategories fillRemainingCells(const CellCategories &cells, const GridDimensions &grid,
                                  const Category &selected)
{
    CellCategories result = cells;
    // For a 3 × 4 grid, numbers 1..12 are filled.
    const int count = clampGrid(grid).cellCount();
    for (int number = 1; number <= count; ++number)
        if (!cells.contains(number))
            result.insert(number, selected);
    return result;
}

ShownCell shownCell(int number, const CellCategories &cells)
{
    // Outside a gesture nothing is a preview, even for a cell with a category.
    return {cells.value(number), false};
}

CellGesture::CellGesture(GridCell start, const GridDimensions &grid, const CellCategories &cells,
                         const Category &selected)
    : m_start(start), m_current(start), m_grid(grid), m_selected(selected),
      m_mode(toggleModeAt(cells, cellNumber(start, grid), selected)),
      m_preview(pressPreview(cells, cellNumber(start, grid), selected))
{
}

GridCell CellGesture::blockTopLeft() const
{
    return {std::min(m_start.row, m_current.row), std::min(m_start.col, m_current.col)};
}

GridCell CellGesture::blockBottomRight() const
{
    return {std::max(m_start.row, m_current.row), std::max(m_start.col, m_current.col)};
}

bool CellGesture::moveTo(std::optional<GridCell> cell, const CellCategories &cells)
{
    // Outside the grid, the block and preview stay as they were and the caller is told the move
    // was not taken.
    if (!cell)
        return false;
    m_current = *cell;
    // The preview is rebuilt from scratch on each move, so shrinking the block drops cells it no
    // longer covers.
    m_preview = blockPreview(cells, m_start, m_current, m_grid, m_mode, m_selected);
    return true;
}

CellCategories CellGesture::result(const CellCategories &cells) const
{
    return commitCellGesture(cells, m_start, m_current, m_grid, m_preview, m_selected);
}

ShownCell CellGesture::shown(int number, const CellCategories &cells) const
{
    const auto entry = m_preview.constFind(number);
    if (entry == m_preview.constEnd())
        return shownCell(number, cells);
    // The preview flag is true only when the entry shows a category. A cell shown cleared has no
    // category and preview false.
    return {*entry, entry->has_value()};
}

} // namespace duvuved
