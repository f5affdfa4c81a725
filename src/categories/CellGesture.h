#pragma once

#include "Category.h"
#include "CellCategories.h"
#include "GridCell.h"
#include "GridDimensions.h"
#include "ToggleMode.h"

#include <QMap>

#include <optional>

namespace duvuved {

// What a gesture shows before it is committed, by cell number: a category, or none for a cell
// shown cleared.
using CellPreview = QMap<int, std::optional<Category>>;

// The cells are compared with the selected category by id.
bool cellHasCategory(const CellCategories &cells, int number, const Category &category);
ToggleMode toggleModeAt(const CellCategories &cells, int number, const Category &selected);

// The preview right after the press on `cell`: the selected category, or no entry when the
// cell already has it (a release there will clear it).
CellPreview pressPreview(const CellCategories &cells, int number, const Category &selected);

// The preview for the block spanned by two cells, both included, in any direction.
// "on": every cell of the block shows the selected category; "off": every cell of the block
// holding the selected category shows cleared, the others have no entry.
CellPreview blockPreview(const CellCategories &cells, GridCell start, GridCell current,
                         const GridDimensions &grid, ToggleMode mode, const Category &selected);

// The cells once the gesture is released. Released on its starting cell it toggles that cell;
// otherwise every preview entry is applied.
CellCategories commitCellGesture(const CellCategories &cells, GridCell start, GridCell current,
                                 const GridDimensions &grid, const CellPreview &preview,
                                 const Category &selected);

// Gives `selected` to every cell 1..rows × cols without a category; the others are unchanged.
CellCategories fillRemainingCells(const CellCategories &cells, const GridDimensions &grid,
                                  const Category &selected);

// What a cell shows while drawn: its category, or a preview entry while a gesture runs.
struct ShownCell
{
    std::optional<Category> category;
    bool preview = false;

    bool operator==(const ShownCell &) const = default;
};

// A cell gesture in progress, as the grid layer keeps it between press and release.
class CellGesture
{
public:
    CellGesture(GridCell start, const GridDimensions &grid, const CellCategories &cells,
                const Category &selected);

    GridCell startCell() const { return m_start; }
    GridCell currentCell() const { return m_current; }
    ToggleMode toggleMode() const { return m_mode; }
    const CellPreview &preview() const { return m_preview; }
    const Category &selectedCategory() const { return m_selected; }
    // The block spanned so far: top-left and bottom-right cells.
    GridCell blockTopLeft() const;
    GridCell blockBottomRight() const;

    // The pointer is over `cell`; none (outside the grid) leaves the block as it was.
    // Returns whether the gesture took the cell.
    bool moveTo(std::optional<GridCell> cell, const CellCategories &cells);
    CellCategories result(const CellCategories &cells) const;
    ShownCell shown(int number, const CellCategories &cells) const;

private:
    GridCell m_start;
    GridCell m_current;
    GridDimensions m_grid;
    Category m_selected;
    ToggleMode m_mode;
    CellPreview m_preview;
};

// What a cell shows when no gesture runs.
ShownCell shownCell(int number, const CellCategories &cells);

} // namespace duvuved
