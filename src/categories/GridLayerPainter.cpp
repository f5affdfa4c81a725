#include "GridLayerPainter.h"

#include "CategoryColors.h"
#include "CellColors.h"
#include "CellGesture.h"
#include "GridGeometry.h"
#include "canvas/DrawingSurface.h"
#include "canvas/RenderContext.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duvuved {

namespace {

const QColor kLineColor(255, 255, 0); // "yellow"
// Beyond this many changed cells, or blocks of them, painting everything again is as cheap.
constexpr int kMaxPartialBlocks = 256;

QPen dashedPen(const QColor &color, double width, double on, double off)
{
    // Qt measures dash patterns in pen widths.
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({on / width, off / width});
    return pen;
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
                                    int count)
{
    const Look bare{0, kLineColor.rgb(), false};
    m_looks.assign(std::size_t(count), bare);
    // Painted cells mostly share a few colours, each one string: reuse the last look.
    const QChar *lastColor = nullptr;
    Look last;
    cells.forEach([&](int number, const Category &category) {
        if (number > count)
            return;
        if (category.color.constData() != lastColor) {
            lastColor = category.color.constData();
            last = lookFor(category.color, false);
        }
        m_looks[std::size_t(number - 1)] = last;
    });
    if (!gesture)
        return;
    const CellPreview &preview = gesture->preview();
    for (auto it = preview.constBegin(); it != preview.constEnd(); ++it) {
        if (it.key() < 1 || it.key() > count)
            continue;
        m_looks[std::size_t(it.key() - 1)] = it.value() ? lookFor(it.value()->color, true) : bare;
    }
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
    const int count = grid.cellCount();
    computeLooks(cells, gesture, count);

    if (!m_key || !(*m_key == key)) {
        if (prepare(key, device))
            renderAll();
    } else if (!m_cache.isNull() && m_looks != m_shown) {
        // The changed cells, gathered into rectangles: runs down each column, joined across
        // columns when they span the same rows.
        std::vector<CellBlock> blocks;
        QHash<quint64, std::size_t> lastByRows;
        int changed = 0;
        for (int col = 0; col < grid.cols; ++col) {
            for (int row = 0; row < grid.rows; ++row) {
                const std::size_t index = std::size_t(col) * grid.rows + row;
                if (m_looks[index] == m_shown[index])
                    continue;
                int end = row;
                while (end + 1 < grid.rows &&
                       !(m_looks[index + (end + 1 - row)] == m_shown[index + (end + 1 - row)]))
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
        if (changed * 2 > count || blocks.size() > std::size_t(kMaxPartialBlocks))
            renderAll();
        else
            renderBlocks(blocks);
    }
    if (m_cache.isNull())
        return;

    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(m_cacheRect.topLeft()), m_cache);
    painter.restore();
    if (gesture)
        drawBlockHighlight(painter, *gesture);
}

bool GridLayerPainter::prepare(const Key &key, const QPaintDevice *device)
{
    m_key = key;
    m_cache = QImage();
    m_shown.clear();
    const int count = key.grid.cellCount();
    if (m_numbers.size() != count) {
        m_numbers.clear();
        m_numbers.reserve(count);
        for (int number = 1; number <= count; ++number)
            m_numbers.append(QString::number(number));
    }

    const double zoom = key.zoom;
    setNumberFont(zoom, device);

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
    const QRectF deviceRect(QPointF(0, 0), QSizeF(key.deviceSize) / key.devicePixelRatio);
    m_cacheRect = canvasToWidget.mapRect(extended)
                      .intersected(surface)
                      .intersected(deviceRect)
                      .toAlignedRect()
                      .intersected(deviceRect.toAlignedRect());
    if (m_cacheRect.isEmpty())
        return false;
    m_cache = QImage(QSize(int(std::ceil(m_cacheRect.width() * key.devicePixelRatio)),
                           int(std::ceil(m_cacheRect.height() * key.devicePixelRatio))),
                     QImage::Format_ARGB32_Premultiplied);
    m_cache.setDevicePixelRatio(key.devicePixelRatio);
    if (m_cache.isNull())
        return false;
    // The numbers are written on the cached pixels, which have a resolution of their own.
    setNumberFont(zoom, &m_cache);
    return true;
}

void GridLayerPainter::setNumberFont(double zoom, const QPaintDevice *device)
{
    // Arial at a size in canvas units, whatever the device's resolution.
    m_font = QFont(QStringLiteral("Arial"));
    const int dpi = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    m_font.setPointSizeF(cellNumberFontSize(zoom) * 72.0 / dpi);
    const QFontMetricsF metrics(m_font, device);
    m_textWidth = metrics.horizontalAdvance(m_numbers.last());
    m_ascent = metrics.ascent();
    m_descent = metrics.descent();
}

QTransform GridLayerPainter::cacheTransform() const
{
    return QTransform::fromScale(m_key->zoom, m_key->zoom) *
           QTransform::fromTranslate(m_key->pan.x(), m_key->pan.y()) * m_key->surfaceToWidget *
           QTransform::fromTranslate(-m_cacheRect.x(), -m_cacheRect.y());
}

void GridLayerPainter::renderAll()
{
    ++m_fullRenders;
    m_cache.fill(Qt::transparent);
    QPainter painter(&m_cache);
    painter.setTransform(cacheTransform());
    renderArea(painter, painter.transform().inverted().mapRect(
                            QRectF(QPointF(0, 0), m_cache.deviceIndependentSize())));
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
    QPainter painter(&m_cache);
    const QTransform toCache = cacheTransform();
    const QTransform toCanvas = toCache.inverted();
    const QRect whole(QPoint(0, 0), m_cache.deviceIndependentSize().toSize());
    for (const CellBlock &block : blocks) {
        // Whole pixels around the block, with a margin for the lines and the text's edges;
        // everything drawn there is drawn again, in the order of a full render.
        const QRect pixels = toCache.mapRect(blockArea(block))
                                 .toAlignedRect()
                                 .adjusted(-2, -2, 2, 2)
                                 .intersected(whole);
        if (pixels.isEmpty())
            continue;
        painter.resetTransform();
        painter.setClipRect(pixels);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(pixels, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setTransform(toCache);
        renderArea(painter, toCanvas.mapRect(QRectF(pixels)));
    }
    m_shown = m_looks;
}

void GridLayerPainter::renderArea(QPainter &painter, const QRectF &dirty)
{
    const SelectionArea &area = m_key->area;
    const GridDimensions &grid = m_key->grid;
    const double zoom = m_key->zoom;
    const double cellWidth = area.width / grid.cols;
    const double cellHeight = area.height / grid.rows;

    // The lines, the cells and the numbers that may reach into `dirty`; a grid without width
    // or height is drawn whole.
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

    painter.setPen(QPen(kLineColor, 1 / zoom));
    for (int i = col0; i <= std::min(col1 + 1, grid.cols); ++i) {
        const double x = area.x + i * cellWidth;
        painter.drawLine(QPointF(x, area.y), QPointF(x, area.bottom()));
    }
    for (int i = row0; i <= std::min(row1 + 1, grid.rows); ++i) {
        const double y = area.y + i * cellHeight;
        painter.drawLine(QPointF(area.x, y), QPointF(area.right(), y));
    }

    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            const Look &look = m_looks[std::size_t(col) * grid.rows + row];
            if (look.filled)
                painter.fillRect(cellRect(area, grid, {row, col}), QColor::fromRgba(look.fill));
        }
    }

    painter.setFont(m_font);
    QRgb pen = 0;
    bool penSet = false;
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            const std::size_t index = std::size_t(col) * grid.rows + row;
            if (!penSet || m_looks[index].text != pen) {
                pen = m_looks[index].text;
                penSet = true;
                painter.setPen(QColor::fromRgb(pen));
            }
            const QRectF cell = cellRect(area, grid, {row, col});
            painter.drawText(cellNumberPosition(cell, zoom), m_numbers[qsizetype(index)]);
        }
    }
}

void GridLayerPainter::drawBlockHighlight(QPainter &painter, const CellGesture &gesture) const
{
    const SelectionArea &area = m_key->area;
    const GridDimensions &grid = m_key->grid;
    const double zoom = m_key->zoom;
    const QRectF block = cellRect(area, grid, gesture.blockTopLeft())
                             .united(cellRect(area, grid, gesture.blockBottomRight()));
    painter.save();
    painter.translate(m_key->pan);
    painter.scale(zoom, zoom);
    painter.setPen(dashedPen(QColor(255, 255, 255, 204), 2 / zoom, 5, 5));
    painter.setBrush(QColor(255, 255, 255, 51));
    painter.drawRect(block);
    painter.restore();
}

} // namespace duvuved
