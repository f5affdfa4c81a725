#include "GridLayerPainter.h"

#include "GridGeometry.h"
#include "canvas/RenderContext.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duvuved {

namespace {

const QColor kLineColor = QColor::fromRgb(kGridLineColor);
// Beyond this many blocks of changed cells, painting everything again is as cheap.
constexpr std::size_t kMaxPartialBlocks = 256;

// Fills a rectangle of device pixels in bands of at most 64 rows, split on whole rows so the
// bands cover exactly the pixels of the whole: Qt hands taller translucent fills to worker
// threads, which for rectangles of this size costs far more than it saves.
void fillBands(QPainter &painter, const QRectF &rect, const QColor &color)
{
    constexpr int kBand = 64;
    const int top = qRound(rect.top());
    const int bottom = qRound(rect.bottom());
    for (int y = top; y < bottom; y += kBand)
        painter.fillRect(QRectF(rect.left(), y, rect.width(), std::min(kBand, bottom - y)), color);
}

// A line's rectangle of device pixels laid on whole pixels and at least one pixel across, so
// that a line thinner than a pixel where the surface is shown small never falls between pixel
// centres and vanishes.
QRectF wholePixelLine(const QRectF &rect, Qt::Orientation orientation)
{
    if (orientation == Qt::Vertical) {
        const double width = std::max(1.0, std::round(rect.width()));
        const double left = std::round(rect.center().x() - width / 2);
        return QRectF(left, rect.top(), width, rect.height());
    }
    const double height = std::max(1.0, std::round(rect.height()));
    const double top = std::round(rect.center().y() - height / 2);
    return QRectF(rect.left(), top, rect.width(), height);
}

int clampIndex(double value, int count)
{
    if (!(value > 0))
        return 0;
    return value >= count - 1 ? count - 1 : int(value);
}

} // namespace

void GridLayerPainter::paint(const RenderContext &context, const SelectionArea &area,
                             const GridDimensions &grid, const CellCategories &cells,
                             const CellGesture *gesture)
{
    const std::optional<ViewCache::View> view = ViewCache::View::of(context);
    if (!view || grid.rows < 1 || grid.cols < 1)
        return;
    if (!(area == m_area && grid == m_grid)) {
        m_area = area;
        m_grid = grid;
        ++m_content;
    }
    m_looks.compute(cells, gesture, grid);

    if (!m_cache.holds(*view, m_content)) {
        if (prepare(*view))
            renderAll();
    } else if (!m_cache.isNull() && m_looks.looks() != m_shown) {
        int changed = 0;
        const std::vector<CellBlock> blocks =
            changedCellBlocks(m_shown, m_looks.looks(), grid, changed);
        if (changed * 2 > grid.cellCount() || blocks.size() > kMaxPartialBlocks)
            renderAll();
        else
            renderBlocks(blocks);
    }
    if (m_cache.isNull())
        return;

    QPainter &painter = *context.ctx;
    m_cache.drawOn(painter);
    if (m_looks.block())
        drawBlockOutline(painter);
}

bool GridLayerPainter::prepare(const ViewCache::View &view)
{
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    m_shown.clear();
    const int count = m_grid.cellCount();
    if (m_numbers.size() != count) {
        m_numbers.clear();
        m_numbers.reserve(count);
        for (int number = 1; number <= count; ++number)
            m_numbers.append(QString::number(number));
    }

    // Numbers are Arial at a size in canvas units; their digits are drawn at the size they
    // show on the device, two more device pixels all round for their edges.
    const double zoom = view.zoom;
    const double dpr = view.devicePixelRatio;
    const double scale = zoom * std::sqrt(std::abs(view.surfaceToWidget.determinant())) * dpr;
    if (!(scale > 0) || !std::isfinite(scale))
        return m_cache.reset(view, m_content, QRect(), kFormat);
    m_digits.reset(cellNumberFontSize(zoom) * scale);
    m_textWidth = (m_digits.width(m_numbers.last()) + 2) / scale;
    m_ascent = (m_digits.ascent() + 2) / scale;
    m_descent = (m_digits.descent() + 2) / scale;

    // The cells' area, widened by the numbers that run out of the last row and column and by
    // the lines' width, clipped to the surface and the device.
    const SelectionArea &area = m_area;
    const double slack = 3.0 / zoom;
    const QRectF extended(
        QPointF(area.x - slack, area.y - std::max(0.0, m_ascent - 15 / zoom) - slack),
        QPointF(area.right() + std::max(0.0, 5 / zoom + m_textWidth) + slack,
                area.bottom() + 15 / zoom + m_descent + slack));
    const QRectF surface = view.surfaceToWidget.mapRect(QRectF(QPointF(0, 0), view.surfaceSize));
    const QRectF deviceRect(QPointF(0, 0), QSizeF(view.deviceSize) / dpr);
    const QRect cacheRect = view.canvasToWidget()
                                .mapRect(extended)
                                .intersected(surface)
                                .intersected(deviceRect)
                                .toAlignedRect()
                                .intersected(deviceRect.toAlignedRect());
    return m_cache.reset(view, m_content, cacheRect, kFormat);
}

void GridLayerPainter::renderAll()
{
    ++m_fullRenders;
    QImage &pixels = m_cache.pixels();
    pixels.fill(Qt::transparent);
    uchar *const bits = pixels.bits();
    QPainter painter(&pixels);
    renderArea(painter, bits, pixels.rect());
    m_shown = m_looks.looks();
}

QRectF GridLayerPainter::blockArea(const CellBlock &block) const
{
    const SelectionArea &area = m_area;
    const GridDimensions &grid = m_grid;
    const double zoom = m_cache.view()->zoom;
    const QRectF first = cellRect(area, grid, {block.row0, block.col0});
    const QRectF last = cellRect(area, grid, {block.row1, block.col1});
    // A cell's pixels: its fill and its number, which may run over its right and bottom edges.
    const double top = std::min(first.top(), first.top() + 15 / zoom - m_ascent);
    const double right = std::max(last.right(), last.left() + 5 / zoom + m_textWidth);
    const double bottom = std::max(last.bottom(), last.top() + 15 / zoom + m_descent);
    return QRectF(QPointF(first.left(), top), QPointF(right, bottom));
}

void GridLayerPainter::renderBlocks(const std::vector<CellBlock> &blocks)
{
    ++m_partialRenders;
    QImage &cache = m_cache.pixels();
    uchar *const bits = cache.bits();
    QPainter painter(&cache);
    for (const CellBlock &block : blocks) {
        // Whole pixels around the block, with a margin for the lines and the digits' edges;
        // everything there is cleared and drawn again, in the order of a full render.
        const QRect pixels = m_cache.canvasToPixels()
                                 .mapRect(blockArea(block))
                                 .toAlignedRect()
                                 .adjusted(-2, -2, 2, 2)
                                 .intersected(cache.rect());
        if (pixels.isEmpty())
            continue;
        painter.setClipRect(pixels);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        fillBands(painter, QRectF(pixels), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        renderArea(painter, bits, pixels);
    }
    m_shown = m_looks.looks();
}

void GridLayerPainter::renderArea(QPainter &painter, uchar *bits, const QRect &pixels)
{
    const SelectionArea &area = m_area;
    const GridDimensions &grid = m_grid;
    const double zoom = m_cache.view()->zoom;
    const double cellWidth = area.width / grid.cols;
    const double cellHeight = area.height / grid.rows;
    const QTransform &toCache = m_cache.canvasToPixels();
    const std::vector<CellLook> &looks = m_looks.looks();
    const QRectF dirty = toCache.inverted().mapRect(QRectF(pixels));

    // The lines, cells and numbers that may reach into the pixels; a grid without width or
    // height is drawn whole.
    int col0 = 0, col1 = grid.cols - 1, row0 = 0, row1 = grid.rows - 1;
    if (cellWidth > 0 && cellHeight > 0) {
        const double reachRight = std::max(cellWidth, 5 / zoom + m_textWidth);
        const double reachDown = std::max(cellHeight, 15 / zoom + m_descent);
        const double reachUp = std::max(0.0, m_ascent - 15 / zoom);
        col0 = clampIndex(std::floor((dirty.left() - area.x - reachRight) / cellWidth), grid.cols);
        col1 = clampIndex(std::floor((dirty.right() - area.x) / cellWidth) + 1, grid.cols);
        row0 = clampIndex(std::floor((dirty.top() - area.y - reachDown) / cellHeight), grid.rows);
        row1 =
            clampIndex(std::floor((dirty.bottom() - area.y + reachUp) / cellHeight) + 1, grid.rows);
    }
    // Every edge comes from the same formula, so that cells filled together or one by one,
    // in full or in part, cover the same pixels.
    const auto left = [&](int col) { return area.x + col * cellWidth; };
    const auto top = [&](int row) { return area.y + row * cellHeight; };

    // Everything is filled in cache pixels, through the same mapping.
    const auto fill = [&](const QRectF &canvasRect, const QColor &color) {
        fillBands(painter, toCache.mapRect(canvasRect), color);
    };
    // A line of width 1 ÷ zoom with flat ends is the rectangle around it, laid on whole pixels.
    const double line = 1 / zoom;
    const auto fillLine = [&](const QRectF &canvasRect, Qt::Orientation orientation) {
        fillBands(painter, wholePixelLine(toCache.mapRect(canvasRect), orientation), kLineColor);
    };
    // Cells of one look that follow each other down a column are filled as one rectangle. The
    // cells' pixels are bare when they are filled: their colour is written, not blended.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int col = col0; col <= col1; ++col) {
        const CellLook *column = &looks[std::size_t(col) * grid.rows];
        for (int row = row0; row <= row1; ++row) {
            if (!column[row].filled)
                continue;
            int end = row;
            while (end < row1 && column[end + 1] == column[row])
                ++end;
            fill(QRectF(QPointF(left(col), top(row)), QPointF(left(col + 1), top(end + 1))),
                 QColor::fromRgba(column[row].fill));
            row = end;
        }
    }

    // The lines lie under the fills: drawn behind them, each line pixel a fill covers shows the
    // fill over the line, as if the line had been drawn first.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    for (int i = col0; i <= std::min(col1 + 1, grid.cols); ++i)
        fillLine(QRectF(left(i) - line / 2, area.y, line, area.height), Qt::Vertical);
    for (int i = row0; i <= std::min(row1 + 1, grid.rows); ++i)
        fillLine(QRectF(area.x, top(i) - line / 2, area.width, line), Qt::Horizontal);

    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // The numbers, after every fill, straight into the pixels.
    const qsizetype stride = m_cache.pixels().bytesPerLine();
    for (int col = col0; col <= col1; ++col) {
        for (int row = row0; row <= row1; ++row) {
            const std::size_t index = std::size_t(col) * grid.rows + row;
            const QPointF baseline =
                toCache.map(cellNumberPosition(cellRect(area, grid, {row, col}), zoom));
            m_digits.draw(bits, stride, pixels, baseline, m_numbers[qsizetype(index)],
                          looks[index].text);
        }
    }
}

QRectF GridLayerPainter::cellsArea(const CellBlock &block) const
{
    // The same edges as the cells' fills.
    const SelectionArea &area = m_area;
    const GridDimensions &grid = m_grid;
    const double cellWidth = area.width / grid.cols;
    const double cellHeight = area.height / grid.rows;
    return QRectF(
        QPointF(area.x + block.col0 * cellWidth, area.y + block.row0 * cellHeight),
        QPointF(area.x + (block.col1 + 1) * cellWidth, area.y + (block.row1 + 1) * cellHeight));
}

void GridLayerPainter::drawBlockOutline(QPainter &painter) const
{
    const ViewCache::View &view = *m_cache.view();
    const double zoom = view.zoom;
    const QRectF block = cellsArea(*m_looks.block());
    painter.save();
    painter.translate(view.pan);
    painter.scale(zoom, zoom);
    // The dashes are laid on whole device pixels, at least one across.
    const QTransform toDevice = painter.transform();
    painter.resetTransform();
    // Dashes of 5 on and 5 off, 2 ÷ zoom wide, centred on the outline, starting at the
    // top-left corner and running round clockwise; laid as rectangles, which is far cheaper
    // than stroking a dashed path around a large block.
    const QColor dash(255, 255, 255, 204);
    const double half = 1 / zoom;
    const QPointF corners[] = {block.topLeft(), block.topRight(), block.bottomRight(),
                               block.bottomLeft(), block.topLeft()};
    double phase = 0; // along the pattern: on below 5, off from 5 to 10
    for (int side = 0; side < 4; ++side) {
        const QPointF from = corners[side];
        const QPointF to = corners[side + 1];
        const double length = QLineF(from, to).length();
        const QPointF unit = length > 0 ? (to - from) / length : QPointF();
        for (double at = 0; at < length;) {
            const double run = std::min((phase < 5 ? 5 : 10) - phase, length - at);
            if (phase < 5) {
                const QRectF segment =
                    QRectF(from + unit * at, from + unit * (at + run)).normalized();
                const bool across = side % 2 == 0;
                const QRectF canvasRect = across ? segment.adjusted(0, -half, 0, half)
                                                 : segment.adjusted(-half, 0, half, 0);
                painter.fillRect(wholePixelLine(toDevice.mapRect(canvasRect),
                                                across ? Qt::Horizontal : Qt::Vertical),
                                 dash);
            }
            at += run;
            phase = std::fmod(phase + run, 10.0);
        }
    }
    painter.restore();
}

} // namespace duvuved
