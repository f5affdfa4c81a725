#include "FrameGrid.h"

#include <QSizeF>

#include <cmath>

namespace duvuved {

namespace {

// Points mapped onto the frame and back land a hair off a line; within this (a cell being 1)
// they count as on it.
constexpr double kOnLine = 1e-9;

} // namespace

std::optional<FrameGrid> FrameGrid::of(const FrameCorners &corners,
                                                   const GridDimensions &grid)
{
    if (grid.rows < 1 || grid.cols < 1)
        return std::nullopt;
    const std::optional<FramePlane> plane =
        FramePlane::fromCorners(corners, QSizeF(grid.cols, grid.rows));
    if (!plane)
        return std::nullopt;
    return FrameGrid(*plane, grid);
}

FrameGrid::FrameGrid(const FramePlane &plane, const GridDimensions &grid)
    : m_plane(plane), m_grid(grid)
{
    m_lattice.reserve(std::size_t(grid.rows + 1) * std::size_t(grid.cols + 1));
    for (int row = 0; row <= grid.rows; ++row)
        for (int col = 0; col <= grid.cols; ++col)
            m_lattice.push_back(m_plane.toPhoto(QPointF(col, row)));
    // The frame's own corners exactly, not as mapped.
    const FrameCorners &c = plane.corners();
    m_lattice.front() = c[0];
    m_lattice[std::size_t(grid.cols)] = c[1];
    m_lattice.back() = c[2];
    m_lattice[std::size_t(grid.rows) * std::size_t(grid.cols + 1)] = c[3];
}

QPolygonF FrameGrid::cellQuad(GridCell cell) const
{
    return blockQuad(cell, cell);
}

QPolygonF FrameGrid::blockQuad(GridCell first, GridCell last) const
{
    return QPolygonF{latticePoint(first.row, first.col), latticePoint(first.row, last.col + 1),
                     latticePoint(last.row + 1, last.col + 1),
                     latticePoint(last.row + 1, first.col)};
}

std::optional<GridCell> FrameGrid::cellAt(QPointF point) const
{
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return std::nullopt;
    // Only points of the quadrilateral go through the map: far beyond it, past the line the
    // frame's plane vanishes at, a projective map folds points back.
    const FrameCorners &c = m_plane.corners();
    const QPolygonF outline{c[0], c[1], c[2], c[3]};
    if (!outline.boundingRect().adjusted(-1, -1, 1, 1).contains(point))
        return std::nullopt;
    const QPointF onFrame = m_plane.toFrame(point);
    const double col = std::floor(onFrame.x() + kOnLine);
    const double row = std::floor(onFrame.y() + kOnLine);
    if (!(col >= 0 && col < m_grid.cols && row >= 0 && row < m_grid.rows))
        return std::nullopt;
    return GridCell{int(row), int(col)};
}

} // namespace duvuved
