/*
 * Captures a frame's view from the painter and canvas, sizes the kept device-pixel image for a
 * widget rectangle, and paints it back unscaled. reset must come before drawing into pixels(): it
 * sets the view and the canvas→pixels transform that layers paint with. drawOn shows nothing until
 * a view has been taken and pixels exist.
 */
#include "ViewCache.h"

#include "DrawingSurface.h"
#include "RenderContext.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace duvuved {

std::optional<ViewCache::View> ViewCache::View::of(const RenderContext &context)
{
    if (!context.ctx || !context.canvas)
        return std::nullopt;
    const QPaintDevice *device = context.ctx->device();
    if (!device)
        return std::nullopt;
    const double dpr = device->devicePixelRatioF();
    const QSize logical(device->width(), device->height());
    // Device sizes round up, so a widget 101 pixels wide at ratio 1.5 gets 152 device pixels,
    // covering the fractional edge.
    return View{
        context.ctx->worldTransform(),
        logical,
        QSize(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr))),
        dpr,
        context.canvas->pixelSize(),
        context.zoomLevel,
        context.panOffset,
        context.screenScale()};
}

QTransform ViewCache::View::canvasToWidget() const
{
    return QTransform::fromScale(zoom, zoom) * QTransform::fromTranslate(pan.x(), pan.y()) *
           surfaceToWidget;
}

bool ViewCache::reset(const View &view, quint64 content, const QRect &widgetRect,
                      QImage::Format format)
{
    m_view = view;
    m_content = content;
    m_widgetRect = widgetRect;
    if (widgetRect.isEmpty()) {
        m_pixels = QImage();
        return false;
    }
    const double dpr = view.devicePixelRatio;
    // The order matters: canvas to widget first, then a shift so the rectangle's corner becomes
    // the image origin, then a scale to device pixels.
    m_canvasToPixels = view.canvasToWidget() *
                       QTransform::fromTranslate(-widgetRect.x(), -widgetRect.y()) *
                       QTransform::fromScale(dpr, dpr);
    const QSize size(int(std::ceil(widgetRect.width() * dpr)),
                     int(std::ceil(widgetRect.height() * dpr)));
    if (m_pixels.size() != size || m_pixels.format() != format) {
        // Let go of the old pixels first, so the new ones may take their memory.
        m_pixels = QImage();
        m_pixels = QImage(size, format);
    }
    // The ratio is kept at 1 so painters on the image work in raw device pixels; drawOn sets the
    // real ratio only while it draws the image.
    m_pixels.setDevicePixelRatio(1.0);
    return !m_pixels.isNull();
}

void ViewCache::drawOn(QPainter &painter, QPointF shift)
{
    if (m_pixels.isNull() || !m_view)
        return;
    painter.save();
    painter.resetTransform();
    m_pixels.setDevicePixelRatio(m_view->devicePixelRatio);
    painter.drawImage(QPointF(m_widgetRect.topLeft()) + shift, m_pixels);
    m_pixels.setDevicePixelRatio(1.0);
    painter.restore();
}

} // namespace duvuved
