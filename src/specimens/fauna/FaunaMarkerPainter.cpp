#include "FaunaMarkerPainter.h"

#include "FaunaMarkGeometry.h"
#include "canvas/RenderContext.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace duvuved {

namespace {

// Beyond this many places to paint again, painting everything is as cheap.
constexpr std::size_t kMaxPartialAreas = 64;

QFont arial(double pixels)
{
    static const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("Arial"));
    const int dpi = probe.logicalDpiY() > 0 ? probe.logicalDpiY() : 96;
    font.setPointSizeF(std::max(pixels, 0.5) * 72.0 / dpi);
    return font;
}

QPoint wholePixel(QPointF point)
{
    return QPoint(int(std::lround(point.x())), int(std::lround(point.y())));
}

} // namespace

void FaunaMarkerPainter::paint(const RenderContext &context, const QList<FaunaMark> &marks,
                               const QString &hoveredId)
{
    const std::optional<ViewCache::View> view = ViewCache::View::of(context);
    if (!view || !(view->zoom > 0))
        return;
    if (marks.isEmpty()) {
        // Nothing to show: the next marker starts from a fresh view.
        m_marks.clear();
        m_areas.clear();
        m_cache.forget();
        return;
    }
    if (!m_cache.holds(*view, 0)) {
        m_marks = marks;
        m_hovered = hoveredId;
        if (!prepare(*view))
            return;
        measure();
        renderAll();
    } else {
        std::vector<QRect> areas;
        const bool partial = changedAreas(marks, hoveredId, areas);
        m_marks = marks;
        m_hovered = hoveredId;
        measure();
        if (!partial)
            renderAll();
        else if (!areas.empty())
            renderAreas(areas);
    }
    if (!m_cache.isNull())
        m_cache.drawOn(*context.ctx);
}

bool FaunaMarkerPainter::prepare(const ViewCache::View &view)
{
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    const double surfaceScale = std::sqrt(std::abs(view.surfaceToWidget.determinant()));
    const double scale = view.zoom * surfaceScale * view.devicePixelRatio;
    if (!(scale > 0) || !std::isfinite(scale))
        return m_cache.reset(view, 0, QRect(), kFormat);
    m_sprites.reset(view.zoom, scale);
    // Markers may lie anywhere on the surface (a click anywhere marks): the cache covers what
    // the device shows of it.
    const QRectF surface = view.surfaceToWidget.mapRect(QRectF(QPointF(0, 0), view.surfaceSize));
    const QRectF deviceRect(QPointF(0, 0), QSizeF(view.deviceSize) / view.devicePixelRatio);
    const QRect cacheRect =
        surface.intersected(deviceRect).toAlignedRect().intersected(deviceRect.toAlignedRect());
    return m_cache.reset(view, 0, cacheRect, kFormat);
}

QPointF FaunaMarkerPainter::toPixels(QPointF canvasPoint) const
{
    return m_cache.canvasToPixels().map(canvasPoint);
}

void FaunaMarkerPainter::measure()
{
    m_areas.clear();
    m_areas.reserve(std::size_t(m_marks.size()));
    for (const FaunaMark &mark : std::as_const(m_marks)) {
        QRect area = markArea(mark);
        if (!m_hovered.isEmpty() && mark.id == m_hovered)
            area |= labelArea(mark);
        m_areas.push_back(area);
    }
}

QRect FaunaMarkerPainter::markArea(const FaunaMark &mark)
{
    QRect area;
    for (const QPointF &point : mark.points) {
        const QPoint centre = wholePixel(toPixels(point));
        for (const FaunaMarkSprites::Sprite *sprite :
             {&m_sprites.disc(mark.fill.rgba(), false), &m_sprites.number(mark.number, mark.text)})
            area |= QRect(centre + sprite->offset, sprite->image.size());
    }
    return area;
}

QRect FaunaMarkerPainter::labelArea(const FaunaMark &mark) const
{
    const double zoom = m_sprites.zoom();
    const double scale = m_sprites.scale();
    const QFontMetricsF metrics(arial(FaunaMarkGeometry::labelFontSize(zoom) * scale));
    const QPointF corner =
        toPixels(mark.points.first() + QPointF(15 / zoom, -10 / zoom)); // bottom left
    const double stroke = 3 / zoom * scale;
    return QRectF(corner.x(), corner.y() - metrics.height(), metrics.horizontalAdvance(mark.label),
                  metrics.height())
        .adjusted(-stroke - 2, -stroke - 2, stroke + 2, stroke + 2)
        .toAlignedRect();
}

bool FaunaMarkerPainter::changedAreas(const QList<FaunaMark> &marks, const QString &hoveredId,
                                      std::vector<QRect> &areas)
{
    const bool sameHover = hoveredId == m_hovered;
    if (marks.constData() == m_marks.constData() && marks.size() == m_marks.size())
        if (sameHover)
            return true;
    const auto area = [&](const FaunaMark &mark) {
        QRect covered = markArea(mark);
        if (!hoveredId.isEmpty() && mark.id == hoveredId)
            covered |= labelArea(mark);
        return covered;
    };

    QHash<QString, qsizetype> shown;
    shown.reserve(m_marks.size());
    for (qsizetype i = 0; i < m_marks.size(); ++i)
        shown.insert(m_marks.at(i).id, i);
    qsizetype previous = -1;
    for (const FaunaMark &mark : marks) {
        const auto it = shown.find(mark.id);
        if (it == shown.end()) {
            areas.push_back(area(mark));
        } else {
            const qsizetype index = *it;
            shown.erase(it);
            // Marks that changed places change which one covers which: paint everything.
            if (index < previous)
                return false;
            previous = index;
            const bool hoverChanged = !sameHover && (mark.id == hoveredId || mark.id == m_hovered);
            if (hoverChanged || !(m_marks.at(index) == mark)) {
                areas.push_back(m_areas[std::size_t(index)]);
                areas.push_back(area(mark));
            }
        }
        if (areas.size() > kMaxPartialAreas)
            return false;
    }
    for (const qsizetype index : std::as_const(shown))
        areas.push_back(m_areas[std::size_t(index)]);
    return areas.size() <= kMaxPartialAreas;
}

void FaunaMarkerPainter::renderAll()
{
    ++m_fullRenders;
    QImage &pixels = m_cache.pixels();
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    drawMarks(painter, pixels.rect());
}

void FaunaMarkerPainter::renderAreas(const std::vector<QRect> &areas)
{
    ++m_partialRenders;
    QImage &pixels = m_cache.pixels();
    QPainter painter(&pixels);
    for (const QRect &wanted : areas) {
        const QRect area = wanted.intersected(pixels.rect());
        if (area.isEmpty())
            continue;
        painter.setClipRect(area);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(area, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        drawMarks(painter, area);
    }
}

void FaunaMarkerPainter::drawMarks(QPainter &painter, const QRect &area)
{
    for (qsizetype i = 0; i < m_marks.size(); ++i)
        if (m_areas[std::size_t(i)].intersects(area)) {
            const FaunaMark &mark = m_marks.at(i);
            drawMark(painter, mark, !m_hovered.isEmpty() && mark.id == m_hovered);
        }
}

void FaunaMarkerPainter::drawMark(QPainter &painter, const FaunaMark &mark, bool hovered)
{
    for (const QPointF &point : mark.points) {
        const QPoint centre = wholePixel(toPixels(point));
        const FaunaMarkSprites::Sprite &disc = m_sprites.disc(mark.fill.rgba(), hovered);
        painter.drawImage(centre + disc.offset, disc.image);
        const FaunaMarkSprites::Sprite &number = m_sprites.number(mark.number, mark.text);
        painter.drawImage(centre + number.offset, number.image);
    }
    if (hovered)
        drawLabel(painter, mark);
}

void FaunaMarkerPainter::drawLabel(QPainter &painter, const FaunaMark &mark) const
{
    const double zoom = m_sprites.zoom();
    const double scale = m_sprites.scale();
    const QFont font = arial(FaunaMarkGeometry::labelFontSize(zoom) * scale);
    const QFontMetricsF metrics(font);
    const QPointF corner = toPixels(mark.points.first() + QPointF(15 / zoom, -10 / zoom));
    // Left-aligned, the bottom of the text on the corner.
    QPainterPath path;
    path.addText(corner - QPointF(0, metrics.descent()), font, mark.label);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(
        path, QPen(Qt::white, 3 / zoom * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, Qt::black);
    painter.restore();
}

} // namespace duvuved
