#include "FloraOutlineCache.h"

#include "FloraPainter.h"
#include "canvas/RenderContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace duvuved {

bool FloraOutlineCache::paint(const RenderContext &context, const QList<Specimen> &specimens,
                              const QList<FloraOutline> &outlines)
{
    const std::optional<ViewCache::View> view = ViewCache::View::of(context);
    if (!view || !(view->screenScale > 0) || !context.ctx)
        return false;
    if (outlines.isEmpty()) {
        m_cache.forget();
        m_drawn.clear();
        m_drawnOutlines.clear();
        m_hasDrawn = false;
        return true;
    }
    const bool sameSpecimens = m_hasDrawn && specimens.constData() == m_drawn.constData() &&
                               specimens.size() == m_drawn.size();
    const bool sameView = m_hasDrawn && m_cache.holds(*view, 0) && !m_cache.isNull();
    if (!sameSpecimens || !sameView) {
        QRegion changed;
        if (sameView && changedPixels(outlines, view->screenScale, changed)) {
            if (!changed.isEmpty())
                renderPixels(outlines, view->screenScale, changed);
        } else {
            if (!prepare(*view))
                return false;
            renderAll(outlines, view->screenScale);
        }
        m_drawn = specimens;
        m_drawnOutlines = outlines;
        m_hasDrawn = true;
    }
    if (!m_cache.isNull())
        m_cache.drawOn(*context.ctx);
    return true;
}

QRect FloraOutlineCache::widgetArea(const QRectF &canvasArea) const
{
    if (!m_cache.view() || canvasArea.isEmpty())
        return {};
    // A pixel more on each side for antialiasing and rounding.
    return m_cache.view()
        ->canvasToWidget()
        .mapRect(canvasArea)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void FloraOutlineCache::renderAll(const QList<FloraOutline> &outlines, double scale)
{
    ++m_fullRenders;
    QImage &pixels = m_cache.pixels();
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_cache.canvasToPixels());
    FloraPainter::paintOutlines(painter, outlines, scale);
}

void FloraOutlineCache::renderPixels(const QList<FloraOutline> &outlines, double scale,
                                     const QRegion &area)
{
    ++m_partialRenders;
    QPainter painter(&m_cache.pixels());
    painter.setClipRegion(area);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &rect : area)
        painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_cache.canvasToPixels());
    const QRectF within = m_cache.canvasToPixels().inverted().mapRect(QRectF(area.boundingRect()));
    // Every outline over those pixels, in list order, as a full drawing paints them there.
    for (const FloraOutline &outline : outlines)
        if (area.intersects(pixelArea(FloraPainter::outlineArea(outline, scale))))
            FloraPainter::paintOutline(painter, outline, scale, within);
}

QRect FloraOutlineCache::pixelArea(const QRectF &canvasArea) const
{
    // Two pixels more on each side for antialiasing and rounding.
    return m_cache.canvasToPixels().mapRect(canvasArea).toAlignedRect().adjusted(-2, -2, 2, 2);
}

QRectF FloraOutlineCache::changedPart(const FloraOutline &was, const FloraOutline &now,
                                      double scale)
{
    if (now.fill != was.fill || now.number != was.number || now.crossing != was.crossing ||
        std::min(was.vertices.size(), now.vertices.size()) < 3)
        return FloraPainter::outlineArea(was, scale) | FloraPainter::outlineArea(now, scale);
    // The vertices both have at the start and at the end stay; the fill and the border change
    // only between the vertices round what differs, in either.
    const QPolygonF &a = was.vertices;
    const QPolygonF &b = now.vertices;
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype head = 0;
    while (head < shorter && a.at(head) == b.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail))
        ++tail;
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const QPolygonF *vertices : {&a, &b}) {
        const qsizetype n = vertices->size();
        // From the vertex before the first that differs to the one after the last, across the
        // closing edge when the difference reaches an end.
        for (qsizetype i = head - 1; i <= n - tail; ++i) {
            const QPointF &point = vertices->at((i + n) % n);
            left = std::min(left, point.x());
            right = std::max(right, point.x());
            top = std::min(top, point.y());
            bottom = std::max(bottom, point.y());
        }
    }
    const double pen = 2.0 / scale;
    QRectF part = QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-pen, -pen, pen, pen);
    // The number disc, where it was and where it is.
    if (now.centre != was.centre)
        part |= FloraPainter::numberArea(was.centre, was.number, scale) |
                FloraPainter::numberArea(now.centre, now.number, scale);
    return part;
}

bool FloraOutlineCache::changedPixels(const QList<FloraOutline> &outlines, double scale,
                                      QRegion &area) const
{
    // Beyond this many changed outlines, drawing them all is as quick.
    constexpr int kMaxChanged = 16;
    const QList<FloraOutline> &drawn = m_drawnOutlines;
    if (outlines.size() != drawn.size())
        return false;
    int changed = 0;
    for (qsizetype i = 0; i < outlines.size(); ++i) {
        const FloraOutline &now = outlines.at(i);
        const FloraOutline &was = drawn.at(i);
        if (now.id != was.id)
            return false;
        if (now.path == was.path && now.centre == was.centre && now.fill == was.fill &&
            now.number == was.number && now.crossing == was.crossing)
            continue;
        if (++changed > kMaxChanged)
            return false;
        area += pixelArea(changedPart(was, now, scale));
    }
    area &= QRect(QPoint(0, 0), m_cache.pixels().size());
    return true;
}

bool FloraOutlineCache::prepare(const ViewCache::View &view)
{
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    // Outlines may lie anywhere on the surface: the pixels cover what the device shows of it.
    const QRectF surface = view.surfaceToWidget.mapRect(QRectF(QPointF(0, 0), view.surfaceSize));
    const QRectF deviceRect(QPointF(0, 0), QSizeF(view.deviceSize) / view.devicePixelRatio);
    const QRect cacheRect =
        surface.intersected(deviceRect).toAlignedRect().intersected(deviceRect.toAlignedRect());
    return m_cache.reset(view, 0, cacheRect, kFormat) && !m_cache.isNull();
}

} // namespace duvuved
