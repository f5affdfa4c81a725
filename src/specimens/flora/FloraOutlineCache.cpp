#include "FloraOutlineCache.h"

#include "FloraPainter.h"
#include "canvas/RenderContext.h"

#include <QPainter>

#include <cmath>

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
        m_hasDrawn = false;
        return true;
    }
    const bool sameSpecimens = m_hasDrawn && specimens.constData() == m_drawn.constData() &&
                               specimens.size() == m_drawn.size();
    if (!sameSpecimens || !m_cache.holds(*view, 0)) {
        if (!prepare(*view))
            return false;
        m_drawn = specimens;
        m_hasDrawn = true;
        ++m_fullRenders;
        QImage &pixels = m_cache.pixels();
        pixels.fill(Qt::transparent);
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(m_cache.canvasToPixels());
        FloraPainter::paintOutlines(painter, outlines, view->screenScale);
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
