#pragma once

#include "GridCell.h"
#include "GridDimensions.h"
#include "SelectionArea.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace duvuved {

// Cells are numbered from 1 down the first column, then down the second and so on:
// number = column × rows + row + 1.
int cellNumber(int row, int col, const GridDimensions &grid);
inline int cellNumber(GridCell cell, const GridDimensions &grid)
{
    return cellNumber(cell.row, cell.col, grid);
}
// The cell holding `number`; none outside 1..rows × cols.
std::optional<GridCell> cellForNumber(int number, const GridDimensions &grid);

// The cell's rectangle when `grid` is laid over `area` (canvas space, fractional sizes).
QRectF cellRect(const SelectionArea &area, const GridDimensions &grid, GridCell cell);
std::optional<QRectF> cellRectForNumber(const SelectionArea &area, const GridDimensions &grid,
                                        int number);

// The cell under a canvas point. None outside the area, and on its right and bottom borders,
// which belong to no cell; none too for an area without width or height.
std::optional<GridCell> cellAt(const SelectionArea &area, const GridDimensions &grid,
                               QPointF point);

// Cell numbers are written in Arial of this many logical pixels on the screen, whatever the
// window size, fit and zoom.
inline constexpr double kCellNumberFontSize = 9;
// A cell number's baseline starts 5 screen pixels right of and 15 below the cell's top-left
// corner; `screenScale` is the view's widget pixels per canvas unit
// (RenderContext::screenScale).
QPointF cellNumberPosition(const QRectF &cell, double screenScale);

} // namespace duvuved
