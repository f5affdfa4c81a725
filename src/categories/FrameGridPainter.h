#pragma once

#include "CellCategories.h"
#include "CellNumberSprites.h"
#include "GridCellLooks.h"
#include "GridDimensions.h"
#include "base/geometry/FramePlane.h"
#include "canvas/ViewCache.h"

#include <QPointF>
#include <QRect>
#include <QStringList>

#include <vector>

class QPainter;

namespace duvuved {

class CellGesture;
class FrameGrid;
struct RenderContext;

// Paints the grid laid over a quadrat fitted to the frame's corners: the yellow lines, every
// cell's fill and number, and the block a gesture spans, as the rectangle's grid shows them but
// each cell a quadrilateral. As there, everything but the block's dashed outline is kept as
// device pixels for the view (a ViewCache whose content is the corners and the grid), and
// between two frames only the pixels around the cells whose look changed are painted again.
class FrameGridPainter
{
public:
    void paint(const RenderContext &context, const FrameGrid &grid,
               const CellCategories &cells, const CellGesture *gesture);

    // How often the cells were painted in full and in part (for tests and benchmarks).
    int fullRenders() const { return m_fullRenders; }
    int partialRenders() const { return m_partialRenders; }

private:
    bool prepare(const ViewCache::View &view, const FrameGrid &grid);
    // Clears `pixels` of the kept pixels and paints there the lines, fills and numbers of every
    // cell that reaches into them.
    void render(const QRect &pixels);
    void drawBlockOutline(QPainter &painter, const FrameGrid &grid) const;
    std::size_t latticeIndex(int row, int col) const
    {
        return std::size_t(row) * std::size_t(m_grid.cols + 1) + std::size_t(col);
    }

    ViewCache m_cache; // device pixels, premultiplied
    // The corners and grid the kept pixels show; m_content counts their changes.
    FrameCorners m_corners{};
    GridDimensions m_grid{0, 0};
    quint64 m_content = 0;
    GridCellLooks m_looks;
    std::vector<CellLook> m_shown;
    QStringList m_numbers;
    CellNumberSprites m_digits;
    // For the view of the kept pixels: the lattice in their pixels, each cell's number
    // baseline, and the pixels each cell's fill and number may touch.
    std::vector<QPointF> m_points;
    std::vector<QPointF> m_baselines;
    std::vector<QRect> m_reach;
    int m_fullRenders = 0;
    int m_partialRenders = 0;
};

} // namespace duvuved
