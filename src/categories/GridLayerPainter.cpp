#include "GridLayerPainter.h"

#include "GridGeometry.h"
#include "PixelRects.h"
#include "canvas/RenderContext.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duvuved {

namespace {

// Beyond this many blocks of changed cells, painting everything again is as cheap.
constexpr std::size_t kMaxPartialBlocks = 256;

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

// A fill colour as a painter writes it into premultiplied pixels.
QRgb premultiplied(QRgb color)
{
    return QColor::fromRgba(color).rgba64().premultiplied().toArgb32();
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

    // Numbers, their place in the cell and the lines are sizes on the screen: in canvas units
    // they are divided by the view's screen scale. The digits are drawn at the size they show
    // on the device, two more device pixels all round for their edges.
    const double screen = view.screenScale;
    const double dpr = view.devicePixelRatio;
    const double scale = screen * dpr; // device pixels per canvas unit
    if (!(scale > 0) || !std::isfinite(scale))
        return m_cache.reset(view, m_content, QRect(), kFormat);
    m_digits.reset(kCellNumberFontSize * dpr);
    m_textWidth = (m_digits.width(m_numbers.last()) + 2) / scale;
    m_ascent = (m_digits.ascent() + 2) / scale;
    m_descent = (m_digits.descent() + 2) / scale;

    // The cells' area, widened by the numbers that run out of the last row and column and by
    // the lines' width, clipped to the surface and the device.
    const SelectionArea &area = m_area;
    const double slack = 3.0 / screen;
    const QRectF extended(
        QPointF(area.x - slack, area.y - std::max(0.0, m_ascent - 15 / screen) - slack),
        QPointF(area.right() + std::max(0.0, 5 / screen + m_textWidth) + slack,
                area.bottom() + 15 / screen + m_descent + slack));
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
    const QRect all = pixels.rect();
    // The cells write every one of their pixels, bare ones included: only the pixels around
    // them are cleared first.
    const QRect cells = QRect(cellCorner(0, 0), cellCorner(m_grid.rows, m_grid.cols) - QPoint(1, 1))
                            .intersected(all);
    uchar *const bits = pixels.bits();
    const qsizetype stride = pixels.bytesPerLine();
    if (cells.isEmpty()) {
        writePixels(bits, stride, all, 0);
    } else {
        writePixels(bits, stride, QRect(QPoint(0, 0), QPoint(all.right(), cells.top() - 1)), 0);
        writePixels(bits, stride, QRect(QPoint(0, cells.bottom() + 1), all.bottomRight()), 0);
        writePixels(bits, stride,
                    QRect(QPoint(0, cells.top()), QPoint(cells.left() - 1, cells.bottom())), 0);
        writePixels(
            bits, stride,
            QRect(QPoint(cells.right() + 1, cells.top()), QPoint(all.right(), cells.bottom())), 0);
    }
    renderArea(bits, all, true);
    m_shown = m_looks.looks();
}

QPoint GridLayerPainter::cellCorner(int row, int col) const
{
    // Every cell edge comes from this one formula, so cells filled together or one by one, in
    // full or in part, tile the pixels without a gap or an overlap.
    const QPointF corner =
        m_cache.canvasToPixels().map(QPointF(m_area.x + col * (m_area.width / m_grid.cols),
                                             m_area.y + row * (m_area.height / m_grid.rows)));
    return QPoint(qRound(corner.x()), qRound(corner.y()));
}

QRectF GridLayerPainter::blockArea(const CellBlock &block) const
{
    const SelectionArea &area = m_area;
    const GridDimensions &grid = m_grid;
    const double screen = m_cache.view()->screenScale;
    const QRectF first = cellRect(area, grid, {block.row0, block.col0});
    const QRectF last = cellRect(area, grid, {block.row1, block.col1});
    // A cell's pixels: its fill and its number, which may run over its right and bottom edges.
    const double top = std::min(first.top(), first.top() + 15 / screen - m_ascent);
    const double right = std::max(last.right(), last.left() + 5 / screen + m_textWidth);
    const double bottom = std::max(last.bottom(), last.top() + 15 / screen + m_descent);
    return QRectF(QPointF(first.left(), top), QPointF(right, bottom));
}

void GridLayerPainter::renderBlocks(const std::vector<CellBlock> &blocks)
{
    ++m_partialRenders;
    QImage &cache = m_cache.pixels();
    uchar *const bits = cache.bits();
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
        writePixels(bits, cache.bytesPerLine(), pixels, 0);
        renderArea(bits, pixels, false);
    }
    m_shown = m_looks.looks();
}

void GridLayerPainter::renderArea(uchar *bits, const QRect &pixels, bool clearBare)
{
    const SelectionArea &area = m_area;
    const GridDimensions &grid = m_grid;
    const double screen = m_cache.view()->screenScale;
    const double cellWidth = area.width / grid.cols;
    const double cellHeight = area.height / grid.rows;
    const QTransform &toCache = m_cache.canvasToPixels();
    const std::vector<CellLook> &looks = m_looks.looks();
    const QRectF dirty = toCache.inverted().mapRect(QRectF(pixels));
    const qsizetype stride = m_cache.pixels().bytesPerLine();

    // The lines, cells and numbers that may reach into the pixels; a grid without width or
    // height is drawn whole.
    int col0 = 0, col1 = grid.cols - 1, row0 = 0, row1 = grid.rows - 1;
    if (cellWidth > 0 && cellHeight > 0) {
        const double reachRight = std::max(cellWidth, 5 / screen + m_textWidth);
        const double reachDown = std::max(cellHeight, 15 / screen + m_descent);
        const double reachUp = std::max(0.0, m_ascent - 15 / screen);
        col0 = clampIndex(std::floor((dirty.left() - area.x - reachRight) / cellWidth), grid.cols);
        col1 = clampIndex(std::floor((dirty.right() - area.x) / cellWidth) + 1, grid.cols);
        row0 = clampIndex(std::floor((dirty.top() - area.y - reachDown) / cellHeight), grid.rows);
        row1 =
            clampIndex(std::floor((dirty.bottom() - area.y + reachUp) / cellHeight) + 1, grid.rows);
    }

    // The cells' edges in pixels, and the lines as whole-pixel rectangles inside `pixels`: a
    // line of width 1 screen pixel with flat ends is the rectangle around it.
    std::vector<int> xs;
    for (int col = col0; col <= col1 + 1; ++col)
        xs.push_back(cellCorner(0, col).x());
    std::vector<int> ys;
    for (int row = row0; row <= row1 + 1; ++row)
        ys.push_back(cellCorner(row, 0).y());
    const double line = 1 / screen;
    std::vector<QRect> upright;
    for (int i = col0; i <= std::min(col1 + 1, grid.cols); ++i) {
        const QRectF rect(area.x + i * cellWidth - line / 2, area.y, line, area.height);
        upright.push_back(
            filledPixels(wholePixelLine(toCache.mapRect(rect), Qt::Vertical)).intersected(pixels));
    }
    std::vector<QRect> across; // from top to bottom
    for (int i = row0; i <= std::min(row1 + 1, grid.rows); ++i) {
        const QRectF rect(area.x, area.y + i * cellHeight - line / 2, area.width, line);
        across.push_back(filledPixels(wholePixelLine(toCache.mapRect(rect), Qt::Horizontal))
                             .intersected(pixels));
    }

    // Where the numbers start, in pixels: across, for each column; down, for each row.
    const auto numberAt = [&](int row, int col) {
        return toCache.map(cellNumberPosition(cellRect(area, grid, {row, col}), screen));
    };
    std::vector<double> numbersX;
    for (int col = col0; col <= col1; ++col)
        numbersX.push_back(numberAt(row0, col).x());
    std::vector<double> numbersY;
    for (int row = row0; row <= row1; ++row)
        numbersY.push_back(numberAt(row, col0).y());
    // The numbers of one row of cells, over everything else.
    const auto drawNumbers = [&](int row) {
        const double y = numbersY[std::size_t(row - row0)];
        for (int col = col0; col <= col1; ++col) {
            const std::size_t index = std::size_t(col) * grid.rows + row;
            m_digits.draw(bits, stride, pixels, QPointF(numbersX[std::size_t(col - col0)], y),
                          m_numbers[qsizetype(index)], looks[index].text);
        }
    };
    // The lowest pixel row the numbers of a row of cells may touch.
    const auto numbersBottom = [&](int row) {
        return int(std::lround(numbersY[std::size_t(row - row0)])) + m_digits.inkBelow();
    };

    // The pixels are painted row after row, a few rows at a time, while they are at hand: for
    // each row the cells' fills are written (bare cells cleared when asked), the lines laid
    // under them (a line pixel a fill covers shows the fill over the line, as if the line had
    // been drawn first), and then the numbers whose digits end within the rows done.
    std::vector<QRgb> fills(xs.size() - 1);
    std::vector<char> written(xs.size() - 1);
    int fillsRow = -1;
    const auto takeRow = [&](int row) {
        QRgb lastFill = 0;
        QRgb lastPixel = 0;
        for (int col = col0; col <= col1; ++col) {
            const CellLook &look = looks[std::size_t(col) * grid.rows + row];
            if (look.filled && look.fill != lastFill) {
                lastFill = look.fill;
                lastPixel = premultiplied(lastFill);
            }
            fills[std::size_t(col - col0)] = look.filled ? lastPixel : 0;
            written[std::size_t(col - col0)] = look.filled || clearBare;
        }
        fillsRow = row;
    };
    constexpr int kRowsAtATime = 16;
    int row = row0;     // the row of cells of the pixel row
    int numbers = row0; // the next row of cells whose numbers are to be drawn
    std::size_t firstAcross = 0;
    for (int y0 = pixels.top(); y0 <= pixels.bottom(); y0 += kRowsAtATime) {
        const int y1 = std::min(y0 + kRowsAtATime - 1, pixels.bottom());
        for (int y = y0; y <= y1; ++y) {
            QRgb *const pixelRow = reinterpret_cast<QRgb *>(bits + y * stride);
            while (row <= row1 && ys[std::size_t(row + 1 - row0)] <= y)
                ++row;
            if (row <= row1 && y >= ys.front()) {
                if (fillsRow != row)
                    takeRow(row);
                for (std::size_t i = 0; i < fills.size(); ++i) {
                    if (!written[i])
                        continue;
                    const int left = std::max(xs[i], pixels.left());
                    const int right = std::min(xs[i + 1], pixels.right() + 1);
                    if (left < right)
                        writeRow(pixelRow + left, right - left, fills[i]);
                }
            }
            for (const QRect &rect : upright)
                if (rect.top() <= y && y <= rect.bottom())
                    putUnderRow(pixelRow + rect.left(), rect.width(), kGridLineColor);
            while (firstAcross < across.size() && across[firstAcross].bottom() < y)
                ++firstAcross;
            for (std::size_t i = firstAcross; i < across.size() && across[i].top() <= y; ++i)
                if (across[i].bottom() >= y)
                    putUnderRow(pixelRow + across[i].left(), across[i].width(), kGridLineColor);
        }
        while (numbers <= row1 && numbersBottom(numbers) <= y1)
            drawNumbers(numbers++);
    }
    while (numbers <= row1)
        drawNumbers(numbers++);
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
    const double screen = view.screenScale;
    const QRectF block = cellsArea(*m_looks.block());
    painter.save();
    painter.translate(view.pan);
    painter.scale(zoom, zoom);
    // The dashes are laid on whole device pixels, at least one across.
    const QTransform toDevice = painter.transform();
    painter.resetTransform();
    // Dashes of 5 screen pixels on and 5 off, 2 wide, centred on the outline, starting at the
    // top-left corner and running round clockwise; laid as rectangles, which is far cheaper
    // than stroking a dashed path around a large block.
    const QColor dash(255, 255, 255, 204);
    const double half = 1 / screen;
    const double on = 5 / screen;
    const double period = 2 * on;
    const QPointF corners[] = {block.topLeft(), block.topRight(), block.bottomRight(),
                               block.bottomLeft(), block.topLeft()};
    double phase = 0; // along the pattern: on below `on`, off from there to `period`
    for (int side = 0; side < 4; ++side) {
        const QPointF from = corners[side];
        const QPointF to = corners[side + 1];
        const double length = QLineF(from, to).length();
        const QPointF unit = length > 0 ? (to - from) / length : QPointF();
        for (double at = 0; at < length;) {
            const double run = std::min((phase < on ? on : period) - phase, length - at);
            if (phase < on) {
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
            phase = std::fmod(phase + run, period);
        }
    }
    painter.restore();
}

} // namespace duvuved
