/*
 * Keeps the perspective grid's lines, fills and numbers as cached device pixels and repaints only
 * what changed. paint bumps m_content when the corners or grid size change, computes every cell's
 * look, and then takes one of two paths. It either rebuilds the cache through prepare and a full
 * render, or it compares the looks with m_shown and re-renders only the pixel rectangles in
 * m_reach for the changed blocks. render relies on the lattice points, baselines and reach
 * rectangles that prepare fills, so prepare must come first. Per-cell vectors are column-major:
 * index = col × rows + row.
 */
#include "FrameGridPainter.h"

#include "GridGeometry.h"
#include "FrameGrid.h"
#include "PixelRects.h"
#include "canvas/RenderContext.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace duvuved {

namespace {

// Beyond this many blocks of changed cells, painting everything again is as cheap.
constexpr std::size_t kMaxPerspectiveBlocks = 64;

// Exact comparison: any coordinate change, however small, counts as new content.
bool sameCorners(const FrameCorners &a, const FrameCorners &b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x() != b[i].x() || a[i].y() != b[i].y())
            return false;
    return true;
}

// `count` must be at least 1, since points[0] seeds the extremes.
QRectF boundsOf(const QPointF *points, int count)
{
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

void FrameGridPainter::paint(const RenderContext &context, const FrameGrid &grid,
                                   const CellCategories &cells, const CellGesture *gesture)
{
    const std::optional<ViewCache::View> view = ViewCache::View::of(context);
    if (!view)
        return;
    // m_content is passed to holds and reset, so bumping it marks the kept pixels as stale.
    if (!(sameCorners(grid.corners(), m_corners) && grid.grid() == m_grid)) {
        m_corners = grid.corners();
        m_grid = grid.grid();
        ++m_content;
    }
    m_looks.compute(cells, gesture, m_grid);

    if (!m_cache.holds(*view, m_content)) {
        // When prepare fails nothing is rendered, and a null cache ends paint below.
        if (prepare(*view, grid)) {
            ++m_fullRenders;
            render(m_cache.pixels().rect());
        }
    } else if (!m_cache.isNull() && m_looks.looks() != m_shown) {
        int changed = 0;
        const std::vector<CellBlock> blocks =
            changedCellBlocks(m_shown, m_looks.looks(), m_grid, changed);
        // For a 10 × 10 grid, 51 changed cells repaint everything, while 50 are painted in part
        // unless they form more than 64 blocks.
        if (changed * 2 > m_grid.cellCount() || blocks.size() > kMaxPerspectiveBlocks) {
            ++m_fullRenders;
            render(m_cache.pixels().rect());
        } else {
            ++m_partialRenders;
            for (const CellBlock &block : blocks) {
                // Each cell's reach already covers its quad, label and line margin, so their union
                // bounds everything the block's repaint can touch.
                QRect pixels;
                for (int col = block.col0; col <= block.col1; ++col)
                    for (int row = block.row0; row <= block.row1; ++row)
                        pixels |=
                            m_reach[std::size_t(col) * std::size_t(m_grid.rows) + std::size_t(row)];
                // Reach rectangles may run past the image, so they are clipped to it.
                render(pixels.intersected(m_cache.pixels().rect()));
            }
        }
    }
    if (m_cache.isNull())
        return;
    QPainter &painter = *context.ctx;
    m_cache.drawOn(painter);
    // The dashed outline is drawn on top of the cache at every paint, so a moving gesture block
    // never invalidates the kept pixels.
    if (m_looks.block())
        drawBlockOutline(painter, grid);
}

bool FrameGridPainter::prepare(const ViewCache::View &view, const FrameGrid &grid)
{
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    // Emptying m_shown keeps looks shown at an older view from being taken as current.
    m_shown.clear();
    const int count = m_grid.cellCount();
    // Labels 1..count are built only when the cell count changes.
    if (m_numbers.size() != count) {
        m_numbers.clear();
        m_numbers.reserve(count);
        for (int number = 1; number <= count; ++number)
            m_numbers.append(QString::number(number));
    }
    const double screen = view.screenScale;
    const double dpr = view.devicePixelRatio;
    // E.g. screen scale 2 at device ratio 1.5 gives 3 device pixels per canvas unit.
    const double scale = screen * dpr; // device pixels per canvas unit
    // A zero, negative, NaN or infinite scale resets the cache with an empty rectangle.
    if (!(scale > 0) || !std::isfinite(scale))
        return m_cache.reset(view, m_content, QRect(), kFormat);
    m_digits.reset(kCellNumberFontSize * dpr);
    // The width of the highest number, plus 2, bounds every label, since the numbers run from 1
    // upward.
    const double textWidth = m_digits.width(m_numbers.last()) + 2;

    // The quadrilateral, widened by the numbers that may run out of its cells and the lines'
    // width, clipped to the surface and the device.
    const FrameCorners &corners = grid.corners();
    const QRectF outline = boundsOf(corners.data(), 4);
    const double slack = 3.0 / screen;
    // The right and bottom edges grow by the label's offset (5 and 15 screen pixels) plus its
    // width and descent, and the top by the ascent. Device pixels are divided by dpr and screen
    // pixels by `screen` to reach canvas units.
    const QRectF extended = outline.adjusted(-slack, -slack - m_digits.ascent() / scale,
                                             slack + (5 + textWidth / dpr) / screen,
                                             slack + (15 + m_digits.descent() / dpr) / screen);
    const QRectF surface = view.surfaceToWidget.mapRect(QRectF(QPointF(0, 0), view.surfaceSize));
    const QRectF deviceRect(QPointF(0, 0), QSizeF(view.deviceSize) / dpr);
    // Rounding outward in toAlignedRect can overshoot the device, hence the second intersection.
    const QRect cacheRect = view.canvasToWidget()
                                .mapRect(extended)
                                .intersected(surface)
                                .intersected(deviceRect)
                                .toAlignedRect()
                                .intersected(deviceRect.toAlignedRect());
    if (!m_cache.reset(view, m_content, cacheRect, kFormat))
        return false;

    const QTransform &toPixels = m_cache.canvasToPixels();
    // The lattice goes into the cache's own pixel coordinates, so render can draw without a
    // transform.
    m_points.resize(std::size_t(m_grid.rows + 1) * std::size_t(m_grid.cols + 1));
    for (int row = 0; row <= m_grid.rows; ++row)
        for (int col = 0; col <= m_grid.cols; ++col)
            m_points[latticeIndex(row, col)] = toPixels.map(grid.latticePoint(row, col));
    // A cell's number starts 5 screen pixels right of and 15 below its top-left corner.
    m_baselines.resize(std::size_t(count));
    m_reach.resize(std::size_t(count));
    // The lines' width and the digits' edges.
    const int margin = int(std::ceil(2 * dpr));
    const double ascent = m_digits.ascent() + 2;
    const double descent = m_digits.descent() + 2;
    for (int col = 0; col < m_grid.cols; ++col) {
        for (int row = 0; row < m_grid.rows; ++row) {
            const std::size_t index = std::size_t(col) * std::size_t(m_grid.rows) + row;
            const QPointF baseline = m_points[latticeIndex(row, col)] + QPointF(5, 15) * dpr;
            m_baselines[index] = baseline;
            const QPointF quad[] = {
                m_points[latticeIndex(row, col)], m_points[latticeIndex(row, col + 1)],
                m_points[latticeIndex(row + 1, col + 1)], m_points[latticeIndex(row + 1, col)]};
            const QRectF text(QPointF(baseline.x(), baseline.y() - ascent),
                              QPointF(baseline.x() + textWidth, baseline.y() + descent));
            // A cell's reach is its quad's box joined with its label's box, grown by the margin. A
            // partial render repaints exactly this area.
            m_reach[index] = (boundsOf(quad, 4) | text)
                                 .toAlignedRect()
                                 .adjusted(-margin, -margin, margin, margin);
        }
    }
    return true;
}

void FrameGridPainter::render(const QRect &pixels)
{
    // An empty rectangle, e.g. a reach wholly outside the cache, paints nothing.
    if (pixels.isEmpty())
        return;
    QImage &image = m_cache.pixels();
    // Zero is written over the rectangle first, so stale pixels are gone before painting.
    writePixels(image.bits(), image.bytesPerLine(), pixels, 0);
    const double dpr = m_cache.view()->devicePixelRatio;
    const std::vector<CellLook> &looks = m_looks.looks();
    const int rows = m_grid.rows;
    const int cols = m_grid.cols;
    {
        // The painter is scoped so it ends before the numbers are written straight into the
        // image's bits.
        QPainter painter(&image);
        painter.setClipRect(pixels);
        // The lines first: a fill laid over a line shows the fill over it, as on the rectangle.
        // Each line is the band of its width around it, filled: a filled shape covers the same
        // pixels however the painter is clipped, so a part painted again matches the whole.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(kGridLineColor));
        // Bands are one device pixel wide at dpr 1; at dpr 2.4 the rounded width is 2, so half is
        // 1.
        const double half = std::max(1.0, std::round(dpr)) / 2;
        const auto drawLine = [&painter, half](QPointF from, QPointF to) {
            const QPointF along = to - from;
            const double length = std::hypot(along.x(), along.y());
            if (!(length > 0))
                return;
            // A perpendicular of length `half`, offset to both sides of the line, gives a band the
            // line's width.
            const QPointF across = QPointF(-along.y(), along.x()) * (half / length);
            const QPointF band[] = {from + across, to + across, to - across, from - across};
            painter.drawConvexPolygon(band, 4);
        };
        for (int col = 0; col <= cols; ++col)
            drawLine(m_points[latticeIndex(0, col)], m_points[latticeIndex(rows, col)]);
        for (int row = 0; row <= rows; ++row)
            drawLine(m_points[latticeIndex(row, 0)], m_points[latticeIndex(row, cols)]);
        // The brush is switched only when the next fill differs from the last one set.
        std::optional<QRgb> brushColor;
        for (int col = 0; col < cols; ++col) {
            for (int row = 0; row < rows; ++row) {
                const std::size_t index = std::size_t(col) * std::size_t(rows) + row;
                const CellLook &look = looks[index];
                // Unfilled cells and cells outside the rectangle are skipped; the clip limits the
                // rest.
                if (!look.filled || !m_reach[index].intersects(pixels))
                    continue;
                if (brushColor != look.fill) {
                    brushColor = look.fill;
                    painter.setBrush(QColor::fromRgba(look.fill));
                }
                const QPointF quad[] = {
                    m_points[latticeIndex(row, col)], m_points[latticeIndex(row, col + 1)],
                    m_points[latticeIndex(row + 1, col + 1)], m_points[latticeIndex(row + 1, col)]};
                painter.drawConvexPolygon(quad, 4);
            }
        }
    }
    // The numbers over everything else.
    for (int col = 0; col < cols; ++col) {
        for (int row = 0; row < rows; ++row) {
            const std::size_t index = std::size_t(col) * std::size_t(rows) + row;
            // Every cell reaching the rectangle gets its number, filled or not, in its look's text
            // colour.
            if (m_reach[index].intersects(pixels))
                m_digits.draw(image.bits(), image.bytesPerLine(), pixels, m_baselines[index],
                              m_numbers[qsizetype(index)], looks[index].text);
        }
    }
    // Recording the looks now in the pixels gives the next paint its basis for comparison.
    m_shown = looks;
}

void FrameGridPainter::drawBlockOutline(QPainter &painter, const FrameGrid &grid) const
{
    // The cache's view and m_looks' block are dereferenced unchecked; paint calls this only after
    // both are known to exist.
    const ViewCache::View &view = *m_cache.view();
    const CellBlock &block = *m_looks.block();
    const double screen = view.screenScale;
    painter.save();
    painter.translate(view.pan);
    painter.scale(view.zoom, view.zoom);
    // Dashes of 5 screen pixels on and 5 off, 2 wide; Qt measures them in pen widths.
    QPen pen(QColor(255, 255, 255, 204), 2 / screen, Qt::CustomDashLine, Qt::FlatCap,
             Qt::MiterJoin);
    // Qt measures dashes in pen widths, so 2.5 × a 2-pixel width gives 5 pixels on and 5 off.
    pen.setDashPattern({2.5, 2.5});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(grid.blockQuad({block.row0, block.col0}, {block.row1, block.col1}));
    painter.restore();
}

} // namespace duvuved
