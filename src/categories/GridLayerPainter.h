#pragma once

#include "CellCategories.h"
#include "CellNumberSprites.h"
#include "GridCellLooks.h"
#include "GridDimensions.h"
#include "FrameGridPainter.h"
#include "SelectionArea.h"
#include "canvas/ViewCache.h"

#include <QRect>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class QPainter;

namespace duvuved {

class CellGesture;
struct RenderContext;

// Paints the grid layer: the yellow lines, every cell's fill and number, and the block a
// gesture spans. Lines, fills, numbers and the block's light veil are kept as device pixels for
// the current view (a ViewCache, whose content is the selection and the grid), and between two
// frames only the cells whose look changed are painted again, so a frame of a drag over a large
// grid costs what the cells it touches cost. The block's dashed outline is drawn afresh on
// every frame.
//
// All fills are drawn before the numbers, so a number that runs over into the next cell on a
// dense grid stays readable on top of that cell's fill.
class GridLayerPainter
{
public:
    void paint(const RenderContext &context, const SelectionArea &area, const GridDimensions &grid,
               const CellCategories &cells, const CellGesture *gesture);

    // The painter of the grid laid over a quadrat fitted to the frame's corners, whose pixels
    // are kept across layer sets as these are.
    FrameGridPainter &perspective() { return m_perspective; }
    const FrameGridPainter &perspective() const { return m_perspective; }

    // How often the cells were painted in full and in part (for tests and benchmarks).
    int fullRenders() const { return m_fullRenders; }
    int partialRenders() const { return m_partialRenders; }

private:
    bool prepare(const ViewCache::View &view);
    void renderAll();
    void renderBlocks(const std::vector<CellBlock> &blocks);
    // Paints lines, fills and numbers on the cached pixels (`bits`) inside `pixels`, which
    // are clear already unless `clearBare` asks for the cells without a fill to be cleared.
    void renderArea(uchar *bits, const QRect &pixels, bool clearBare);
    // The top-left pixel of cell (row, col) in the cached pixels; rows and cols past the last
    // give the grid's far edges.
    QPoint cellCorner(int row, int col) const;
    QRectF blockArea(const CellBlock &block) const;
    QRectF cellsArea(const CellBlock &block) const;
    void drawBlockOutline(QPainter &painter) const;

    ViewCache m_cache; // device pixels, premultiplied
    // The selection and grid the cached pixels show; m_content counts their changes.
    SelectionArea m_area;
    GridDimensions m_grid;
    quint64 m_content = 0;
    GridCellLooks m_looks;         // the looks of this frame
    std::vector<CellLook> m_shown; // the looks the cached pixels show
    QStringList m_numbers;         // "1" … rows × cols
    CellNumberSprites m_digits;
    // Canvas units: the widest number, and how far numbers reach above and below the baseline.
    double m_textWidth = 0;
    double m_ascent = 0;
    double m_descent = 0;
    int m_fullRenders = 0;
    int m_partialRenders = 0;
    FrameGridPainter m_perspective;
};

} // namespace duvuved
