/*
 * Maps between cell numbers, grid cells and canvas rectangles for a grid split evenly over a
 * selection area, finds the cell under a canvas point, and places each cell's number within its
 * rectangle.
 */
#include "GridGeometry.h"

#include <cmath>

namespace duvuved {

int cellNumber(int row, int col, const GridDimensions &grid)
{
    // Column-major: in a 15-row grid, row 2 of column 1 is 1 × 15 + 2 + 1 = 18.
    return col * grid.rows + row + 1;
}

std::optional<GridCell> cellForNumber(int number, const GridDimensions &grid)
{
    if (grid.rows < 1 || grid.cols < 1 || number < 1 || number > grid.cellCount())
        return std::nullopt;
    // The inverse of cellNumber: 18 in 15 rows gives (17 % 15, 17 / 15), row 2 of column 1.
    return GridCell{(number - 1) % grid.rows, (number - 1) / grid.rows};
}

QRectF cellRect(const SelectionArea &area, const GridDimensions &grid, GridCell cell)
{
    const double cellWidth = area.width / grid.cols;
    const double cellHeight = area.height / grid.rows;
    return {area.x + cell.col * cellWidth, area.y + cell.row * cellHeight, cellWidth, cellHeight};
}

std::optional<QRectF> cellRectForNumber(const SelectionArea &area, const GridDimensions &grid,
                                        int number)
{
    const std::optional<GridCell> cell = cellForNumber(number, grid);
    if (!cell)
        return std::nullopt;
    return cellRect(area, grid, *cell);
}

std::optional<GridCell> cellAt(const SelectionArea &area, const GridDimensions &grid, QPointF point)
{
    // The negated comparisons turn away NaN sizes as well as zero and negative ones.
    if (grid.rows < 1 || grid.cols < 1 || !(area.width > 0) || !(area.height > 0))
        return std::nullopt;
    const double x = point.x();
    const double y = point.y();
    if (!(x >= area.x && x <= area.x + area.width && y >= area.y && y <= area.y + area.height))
        return std::nullopt;
    // A point exactly on the right or bottom edge gives col == cols or row == rows, which the next
    // check turns away.
    const double col = std::floor((x - area.x) / (area.width / grid.cols));
    const double row = std::floor((y - area.y) / (area.height / grid.rows));
    if (col < 0 || col >= grid.cols || row < 0 || row >= grid.rows)
        return std::nullopt;
    return GridCell{int(row), int(col)};
}

QPointF cellNumberPosition(const QRectF &cell, double screenScale)
{
    // The offsets are fixed in screen pixels, so dividing by the scale keeps them the same on
    // screen at any zoom.
    return {cell.left() + 5.0 / screenScale, cell.top() + 15.0 / screenScale};
}

} // namespace duvuved
