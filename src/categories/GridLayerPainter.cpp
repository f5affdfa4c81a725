#include "GridLayerPainter.h"

#include "CategoryColors.h"
#include "CellColors.h"
#include "CellGesture.h"
#include "GridGeometry.h"
#include "canvas/DrawingSurface.h"
#include "canvas/RenderContext.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace duvuved {

namespace {

const QColor kLineColor(255, 255, 0); // "yellow"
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

int clampIndex(double value, int count)
{
    if (!(value > 0))
        return 0;
    return value >= count - 1 ? count - 1 : int(value);
}

} // namespace

const GridLayerPainter::Colors &GridLayerPainter::colorsFor(const QString &color)
{
    auto it = m_colors.find(color);
    if (it == m_colors.end()) {
        const bool white = contrastTextColor(color) == QLatin1String("white");
        it = m_colors.insert(color, Colors{categoryQColor(color), previewFillColor(color),
                                           white ? QColor(Qt::white) : QColor(Qt::black)});
    }
    return *it;
}

GridLayerPainter::Look GridLayerPainter::lookFor(const QString &color, bool preview)
{
    const Colors &colors = colorsFor(color);
    const QColor &fill = preview ? colors.preview : colors.fill;
    // A colour that cannot be read fills nothing.
    return Look{fill.isValid() ? fill.rgba() : 0u, colors.text.rgb(), fill.isValid()};
}

void GridLayerPainter::computeLooks(const CellCategories &cells, const CellGesture *gesture,
                                    const GridDimensions &grid)
{
    const int count = grid.cellCount();
    const Look bare{0, kLineColor.rgb(), false};
    m_looks.assign(std::size_t(count), bare);
    // Painted cells share a few colours, each one string: remember the looks of the last few.
    struct Recent
    {
        const QChar *color = nullptr;
        Look look;
    };
    std::array<Recent, 8> recent{};
    std::size_t next = 0;
    cells.forEach([&](int number, const Category &category) {
        if (number > count)
            return;
        const QChar *color = category.color.constData();
        const auto known = std::find_if(recent.begin(), recent.end(),
                                        [color](const Recent &r) { return r.color == color; });
        if (known != recent.end()) {
            m_looks[std::size_t(number - 1)] = known->look;
            return;
        }
        recent[next] = Recent{color, lookFor(category.color, false)};
        m_looks[std::size_t(number - 1)] = recent[next].look;
        next = (next + 1) % recent.size();
    });
    m_block.reset();
    if (!gesture)
        return;
    // The block as far as it lies in this grid (a grid changed under a gesture may be smaller).
    const GridCell first = gesture->blockTopLeft();
    const GridCell last{std::min(gesture->blockBottomRight().row, grid.rows - 1),
                        std::min(gesture->blockBottomRight().col, grid.cols - 1)};
    if (first.row <= last.row && first.col <= last.col)
        m_block = CellBlock{first.row, last.row, first.col, last.col};
    // A preview shows the selected category, or clears.
    const Look previewed = lookFor(gesture->selectedCategory().color, true);
    const CellPreview &preview = gesture->preview();
    for (auto it = preview.constBegin(); it != preview.constEnd(); ++it) {
        if (it.key() < 1 || it.key() > count)
            continue;
        m_looks[std::size_t(it.key() - 1)] =
            !it.value() ? bare
            : it.value()->color == gesture->selectedCategory().color
                ? previewed
                : lookFor(it.value()->color, true);
    }
    if (!m_block)
        return;
    for (int col = first.col; col <= last.col; ++col)
        for (int row = first.row; row <= last.row; ++row)
            m_looks[std::size_t(col) * grid.rows + row].inBlock = true;
}

std::vector<GridLayerPainter::CellBlock> GridLayerPainter::changedBlocks(int &changed) const
{
    // Runs of changed cells down each column, joined across columns when they span the same
    // rows.
    const GridDimensions &grid = m_key->grid;
    std::vector<CellBlock> blocks;
    QHash<quint64, std::size_t> lastByRows;
    changed = 0;
    for (int col = 0; col < grid.cols; ++col) {
        const std::size_t first = std::size_t(col) * grid.rows;
        for (int row = 0; row < grid.rows; ++row) {
            if (m_looks[first + row] == m_shown[first + row])
                continue;
            int end = row;
            while (end + 1 < grid.rows && !(m_looks[first + end + 1] == m_shown[first + end + 1]))
                ++end;
            changed += end - row + 1;
            const quint64 rows = (quint64(row) << 32) | quint64(end);
            const auto open = lastByRows.constFind(rows);
            if (open != lastByRows.constEnd() && blocks[*open].col1 == col - 1) {
                blocks[*open].col1 = col;
            } else {
                lastByRows.insert(rows, blocks.size());
                blocks.push_back({row, end, col, col});
            }
            row = end;
        }
    }
    return blocks;
}

void GridLayerPainter::paint(const RenderContext &context, const SelectionArea &area,
                             const GridDimensions &grid, const CellCategories &cells,
                             const CellGesture *gesture)
{
    QPainter &painter = *context.ctx;
    const QPaintDevice *device = painter.device();
    if (!device || !context.canvas || grid.rows < 1 || grid.cols < 1)
        return;
    const double dpr = device->devicePixelRatioF();
    const Key key{
        painter.worldTransform(),
        QSize(int(std::ceil(device->width() * dpr)), int(std::ceil(device->height() * dpr))),
        dpr,
        context.canvas->pixelSize(),
        context.zoomLevel,
        context.panOffset,
        area,
        grid};
    computeLooks(cells, gesture, grid);

    if (!m_key || !(*m_key == key)) {
        if (prepare(key))
            renderAll();
    } else if (!m_cache.isNull() && m_looks != m_shown) {
        int changed = 0;
        const std::vector<CellBlock> blocks = changedBlocks(changed);
        if (changed * 2 > grid.cellCount() || blocks.size() > kMaxPartialBlocks)
            renderAll();
        else
            renderBlocks(blocks);
    }
    if (m_cache.isNull())
        return;

    painter.save();
    painter.resetTransform();
    m_cache.setDevicePixelRatio(dpr);
    painter.drawImage(QPointF(m_cacheRect.topLeft()), m_cache);
    m_cache.setDevicePixelRatio(1.0);
    painter.restore();
    if (m_block)
        drawBlockOutline(painter);
}

bool GridLayerPainter::prepare(const Key &key)
{
    m_key = key;
    m_shown.clear();
    const int count = key.grid.cellCount();
    if (m_numbers.size() != count) {
        m_numbers.clear();
        m_numbers.reserve(count);
        for (int number = 1; number <= count; ++number)
            m_numbers.append(QString::number(number));
    }

    // Numbers are Arial at a size in canvas units; their digits are drawn at the size they
    // show on the device, two more device pixels all round for their edges.
    const double zoom = key.zoom;
    const double dpr = key.devicePixelRatio;
    const double scale = zoom * std::sqrt(std::abs(key.surfaceToWidget.determinant())) * dpr;
    if (!(scale > 0) || !std::isfinite(scale)) {
        m_cache = QImage();
        return false;
    }
    m_digits.reset(cellNumberFontSize(zoom) * scale);
    m_textWidth = (m_digits.width(m_numbers.last()) + 2) / scale;
    m_ascent = (m_digits.ascent() + 2) / scale;
    m_descent = (m_digits.descent() + 2) / scale;

    // The cells' area, widened by the numbers that run out of the last row and column and by
    // the lines' width, clipped to the surface and the device.
    const SelectionArea &area = key.area;
    const double slack = 3.0 / zoom;
    const QRectF extended(
        QPointF(area.x - slack, area.y - std::max(0.0, m_ascent - 15 / zoom) - slack),
        QPointF(area.right() + std::max(0.0, 5 / zoom + m_textWidth) + slack,
                area.bottom() + 15 / zoom + m_descent + slack));
    const QTransform canvasToWidget = QTransform::fromScale(zoom, zoom) *
                                      QTransform::fromTranslate(key.pan.x(), key.pan.y()) *
                                      key.surfaceToWidget;
    const QRectF surface = key.surfaceToWidget.mapRect(QRectF(QPointF(0, 0), key.surfaceSize));
    const QRectF deviceRect(QPointF(0, 0), QSizeF(key.deviceSize) / dpr);
    m_cacheRect = canvasToWidget.mapRect(extended)
                      .intersected(surface)
                      .intersected(deviceRect)
                      .toAlignedRect()
                      .intersected(deviceRect.toAlignedRect());
    if (m_cacheRect.isEmpty()) {
        m_cache = QImage();
        return false;
    }
    m_toCache = canvasToWidget * QTransform::fromTranslate(-m_cacheRect.x(), -m_cacheRect.y()) *
                QTransform::fromScale(dpr, dpr);
    const QSize size(int(std::ceil(m_cacheRect.width() * dpr)),
                     int(std::ceil(m_cacheRect.height() * dpr)));
    if (m_cache.size() != size)
        m_cache = QImage(size, QImage::Format_ARGB32_Premultiplied);
    return !m_cache.isNull();
}

void GridLayerPainter::renderAll()
{
    ++m_fullRenders;
    m_cache.fill(Qt::transparent);
    uchar *const bits = m_cache.bits();
    QPainter painter(&m_cache);
    renderArea(painter, bits, m_cache.rect());
    m_shown = m_looks;
}

QRectF GridLayerPainter::blockArea(const CellBlock &block) const
{
    const SelectionArea &area = m_key->area;
    const GridDimensions &grid = m_key->grid;
    const double zoom = m_key->zoom;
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
    uchar *const bits = m_cache.bits();
    QPainter painter(&m_cache);
    for (const CellBlock &block : blocks) {
        // Whole pixels around the block, with a margin for the lines and the digits' edges;
        // everything there is cleared and drawn again, in the order of a full render.
        const QRect pixels = m_toCache.mapRect(blockArea(block))
                                 .toAlignedRect()
                                 .adjusted(-2, -2, 2, 2)
                                 .intersected(m_cache.rect());
        if (pixels.isEmpty())
            continue;
        painter.setClipRect(pixels);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        fillBands(painter, QRectF(pixels), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        renderArea(painter, bits, pixels);
    }
    m_shown = m_looks;
}

void GridLayerPainter::renderArea(QPainter &painter, uchar *bits, const QRect &pixels)
{
    const SelectionArea &area = m_key->area;
    const GridDimensions &grid = m_key->grid;
    const double zoom = m_key->zoom;
    const double cellWidth = area.width / grid.cols;
    const double cellHeight = area.height / grid.rows;
    const QRectF dirty = m_toCache.inverted().mapRect(QRectF(pixels));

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
        fillBands(painter, m_toCache.mapRect(canvasRect), color);
    };
    // A line of width 1 ÷ zoom with flat ends is the rectangle around it.
    const double line = 1 / zoom;
    for (int i = col0; i <= std::min(col1 + 1, grid.cols); ++i)
        fill(QRectF(left(i) - line / 2, area.y, line, area.height), kLineColor);
    for (int i = row0; i <= std::min(row1 + 1, grid.rows); ++i)
        fill(QRectF(area.x, top(i) - line / 2, area.width, line), kLineColor);

    // Cells of one look that follow each other down a column are filled as one rectangle.
    for (int col = col0; col <= col1; ++col) {
        const Look *column = &m_looks[std::size_t(col) * grid.rows];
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

    // The numbers, after every fill, straight into the pixels.
    const qsizetype stride = m_cache.bytesPerLine();
    for (int col = col0; col <= col1; ++col) {
        for (int row = row0; row <= row1; ++row) {
            const std::size_t index = std::size_t(col) * grid.rows + row;
            const QPointF baseline =
                m_toCache.map(cellNumberPosition(cellRect(area, grid, {row, col}), zoom));
            m_digits.draw(bits, stride, pixels, baseline, m_numbers[qsizetype(index)],
                          m_looks[index].text);
        }
    }

    // The block's veil, over everything of the cells beneath it.
    if (m_block)
        fill(cellsArea(*m_block), QColor(255, 255, 255, 51));
}

QRectF GridLayerPainter::cellsArea(const CellBlock &block) const
{
    // The same edges as the cells' fills.
    const SelectionArea &area = m_key->area;
    const GridDimensions &grid = m_key->grid;
    const double cellWidth = area.width / grid.cols;
    const double cellHeight = area.height / grid.rows;
    return QRectF(
        QPointF(area.x + block.col0 * cellWidth, area.y + block.row0 * cellHeight),
        QPointF(area.x + (block.col1 + 1) * cellWidth, area.y + (block.row1 + 1) * cellHeight));
}

void GridLayerPainter::drawBlockOutline(QPainter &painter) const
{
    const double zoom = m_key->zoom;
    const QRectF block = cellsArea(*m_block);
    painter.save();
    painter.translate(m_key->pan);
    painter.scale(zoom, zoom);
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
                painter.fillRect(side % 2 == 0 ? segment.adjusted(0, -half, 0, half)
                                               : segment.adjusted(-half, 0, half, 0),
                                 dash);
            }
            at += run;
            phase = std::fmod(phase + run, 10.0);
        }
    }
    painter.restore();
}

} // namespace duvuved
