#include "ImageLayer.h"

#include "CanvasColors.h"
#include "ImagePyramid.h"
#include "RenderContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duvuved {

ImageLayer::ImageLayer(State state) : m_state(std::move(state)) {}

void ImageLayer::setState(const State &state)
{
    if (state.image == m_state.image && state.imageRotation == m_state.imageRotation)
        return;
    m_state = state;
    ++m_content;
}

void ImageLayer::draw(const RenderContext &context)
{
    if (!isEnabled() || !m_state.image || m_state.image->full().isNull())
        return;
    const std::optional<ViewCache::View> view = ViewCache::View::of(context);
    if (!view)
        return;
    if (!m_cache.holds(*view, m_content))
        renderCache(*view);

    // The cached pixels cover the whole widget, bands included, one to one; the photo in them
    // is already clipped to the surface.
    QPainter &painter = *context.ctx;
    painter.save();
    painter.setClipping(false);
    m_cache.drawOn(painter);
    painter.restore();
}

void ImageLayer::renderCache(const ViewCache::View &view)
{
    ++m_cacheRenders;
    if (!m_cache.reset(view, m_content, QRect(QPoint(0, 0), view.widgetSize), QImage::Format_RGB32))
        return;
    // Painted in widget pixels, at the device's ratio.
    QImage &pixels = m_cache.pixels();
    pixels.setDevicePixelRatio(view.devicePixelRatio);
    pixels.fill(canvasBackgroundColor());
    paintPhoto(pixels, view);
    pixels.setDevicePixelRatio(1.0);
}

void ImageLayer::paintPhoto(QImage &pixels, const ViewCache::View &view) const
{
    const ImagePyramid &pyramid = *m_state.image;
    const double W = view.surfaceSize.width();
    const double H = view.surfaceSize.height();
    const double iw = pyramid.size().width();
    const double ih = pyramid.size().height();
    if (W <= 0 || H <= 0 || iw <= 0 || ih <= 0)
        return;

    // The photo fills the surface it was fitted to: g is the fitting factor.
    const double g = std::min(W / iw, H / ih);
    const QSizeF drawn(iw * g, ih * g);

    QPainter p(&pixels);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The surface clips everything drawn on it, a rotated photo's corners included.
    p.setClipRect(view.surfaceToWidget.mapRect(QRectF(0, 0, W, H)));
    p.setTransform(view.surfaceToWidget);
    p.translate(view.pan);
    p.scale(view.zoom, view.zoom);
    QRectF target;
    const double rotation = m_state.imageRotation;
    if (rotation != 0.0) {
        p.translate(W / 2, H / 2);
        p.rotate(rotation); // positive turns clockwise on screen
        target = QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn);
    } else {
        target = QRectF(QPointF((W - drawn.width()) / 2, (H - drawn.height()) / 2), drawn);
    }

    // Sample the reduced copy closest above the resolution shown, so only the visible part
    // is scaled and never from more pixels than needed.
    const QTransform toDevice =
        p.transform() * QTransform::fromScale(view.devicePixelRatio, view.devicePixelRatio);
    const double shownScale = g * std::sqrt(std::abs(toDevice.determinant()));
    const QImage &source = pyramid.levelFor(shownScale);
    p.drawImage(target, source, QRectF(QPointF(0, 0), QSizeF(source.size())));
}

} // namespace duvuved
