#pragma once

#include "GridCell.h"
#include "GridDimensions.h"
#include "base/geometry/FramePlane.h"

#include <QPointF>
#include <QPolygonF>

#include <optional>
#include <vector>

namespace duvuved {

// The grid laid over a quadrat fitted to the frame's corners: the frame's regular rows ×
// columns seen through the camera. Each cell is the image of a cell of the frame under the
// projective map from the frame to the photo, so every cell covers the same area of seabed
// and the cells shrink towards the far side. Cell numbers are the rectangle's.
class FrameGrid
{
public:
    // None when the corners are not a usable frame or the grid has no cell.
    static std::optional<FrameGrid> of(const FrameCorners &corners,
                                             const GridDimensions &grid);

    const GridDimensions &grid() const { return m_grid; }
    const FrameCorners &corners() const { return m_plane.corners(); }
    // Where the lines of row `row` (0..rows) and column `col` (0..cols) cross, canvas space.
    QPointF latticePoint(int row, int col) const
    {
        return m_lattice[std::size_t(row) * std::size_t(m_grid.cols + 1) + std::size_t(col)];
    }
    // The cell's corners: top-left, top-right, bottom-right, bottom-left.
    QPolygonF cellQuad(GridCell cell) const;
    // The quadrilateral of a block of cells, both ends included.
    QPolygonF blockQuad(GridCell first, GridCell last) const;

    // The cell under a canvas point, found by mapping it back onto the frame. As on the
    // rectangle, a point on a line between two cells belongs to the cell right of or below it,
    // and the far right and bottom sides belong to no cell.
    std::optional<GridCell> cellAt(QPointF point) const;

private:
    FrameGrid(const FramePlane &plane, const GridDimensions &grid);

    FramePlane m_plane; // the frame measured in cells: one unit a cell
    GridDimensions m_grid;
    std::vector<QPointF> m_lattice;
};

} // namespace duvuved
