#pragma once

#include "CellCategories.h"
#include "CellNumberSprites.h"
#include "GridDimensions.h"
#include "SelectionArea.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <optional>
#include <vector>

class QPainter;

namespace duvuved {

class CellGesture;
struct RenderContext;

// Paints the grid layer: the yellow lines, every cell's fill and number, and the block a
// gesture spans. Lines, fills, numbers and the block's light veil are kept as device pixels for
// the current view, and between two frames only the cells whose look changed are painted again,
// so a frame of a drag over a large grid costs what the cells it touches cost. The block's
// dashed outline is drawn afresh on every frame.
//
// All fills are drawn before the numbers, so a number that runs over into the next cell on a
// dense grid stays readable on top of that cell's fill.
class GridLayerPainter
{
public:
    void paint(const RenderContext &context, const SelectionArea &area, const GridDimensions &grid,
               const CellCategories &cells, const CellGesture *gesture);

    // How often the cells were painted in full and in part (for tests and benchmarks).
    int fullRenders() const { return m_fullRenders; }
    int partialRenders() const { return m_partialRenders; }

private:
    // What a cell shows: its fill (if any), the colour of its number, and whether it lies in
    // the block a gesture spans, which is lightened.
    struct Look
    {
        QRgb fill = 0;
        QRgb text = 0;
        bool filled = false;
        bool inBlock = false;

        bool operator==(const Look &) const = default;
    };
    // Everything the cached pixels depend on besides the looks.
    struct Key
    {
        QTransform surfaceToWidget;
        QSize deviceSize;
        double devicePixelRatio = 1.0;
        QSize surfaceSize;
        double zoom = 1.0;
        QPointF pan;
        SelectionArea area;
        GridDimensions grid;

        bool operator==(const Key &) const = default;
    };
    // A rectangle of cells, both ends included.
    struct CellBlock
    {
        int row0, row1, col0, col1;
    };
    struct Colors
    {
        QColor fill;
        QColor preview;
        QColor text;
    };

    const Colors &colorsFor(const QString &color);
    Look lookFor(const QString &color, bool preview);
    void computeLooks(const CellCategories &cells, const CellGesture *gesture,
                      const GridDimensions &grid);
    std::vector<CellBlock> changedBlocks(int &changed) const;
    bool prepare(const Key &key);
    void renderAll();
    void renderBlocks(const std::vector<CellBlock> &blocks);
    // Paints lines, fills and numbers on the cached pixels (`bits`) inside `pixels`; the
    // painter paints on the same pixels.
    void renderArea(QPainter &painter, uchar *bits, const QRect &pixels);
    QRectF blockArea(const CellBlock &block) const;
    QRectF cellsArea(const CellBlock &block) const;
    void drawBlockOutline(QPainter &painter) const;

    QHash<QString, Colors> m_colors;
    std::optional<Key> m_key;
    QImage m_cache;                   // device pixels, premultiplied
    QRect m_cacheRect;                // the widget pixels it covers
    QTransform m_toCache;             // canvas space → cache pixels
    std::vector<Look> m_shown;        // the looks the cached pixels show
    std::vector<Look> m_looks;        // the looks of this frame
    std::optional<CellBlock> m_block; // spanned by the gesture of this frame
    QStringList m_numbers;            // "1" … rows × cols
    CellNumberSprites m_digits;
    // Canvas units: the widest number, and how far numbers reach above and below the baseline.
    double m_textWidth = 0;
    double m_ascent = 0;
    double m_descent = 0;
    int m_fullRenders = 0;
    int m_partialRenders = 0;
};

} // namespace duvuved
