#include "ImageLayer.h"

#include "CanvasColors.h"
#include "DrawingSurface.h"
#include "ImagePyramid.h"
#include "RenderContext.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duvuved {

ImageLayer::ImageLayer(State state) : m_state(std::move(state)) {}

void ImageLayer::updateState(const Update &update)
{
    if (update.image && *update.image != m_state.image) {
        m_state.image = *update.image;
        m_cacheKey.reset();
    }
    if (update.imageRotation && *update.imageRotation != m_state.imageRotation) {
        m_state.imageRotation = *update.imageRotation;
        m_cacheKey.reset();
    }
}

void ImageLayer::draw(const RenderContext &context)
{
    if (!isEnabled() || !m_state.image || m_state.image->full().isNull() || !context.ctx ||
        !context.canvas)
        return;
    QPainter &painter = *context.ctx;
    const QPaintDevice *device = painter.device();
    if (!device)
        return;

    const double dpr = device->devicePixelRatioF();
    const QSize logical(device->width(), device->height());
    CacheKey key{
        painter.worldTransform(),
        QSize(int(std::ceil(logical.width() * dpr)), int(std::ceil(logical.height() * dpr))),
        dpr,
        context.canvas->pixelSize(),
        context.zoomLevel,
        context.panOffset,
        m_state.imageRotation,
        m_state.image.get()};
    if (!m_cacheKey || !(*m_cacheKey == key))
        renderCache(key);

    // The cached pixels cover the whole widget, bands included, one to one; the photo in them
    // is already clipped to the surface.
    painter.save();
    painter.setClipping(false);
    painter.resetTransform();
    painter.drawImage(QPointF(0, 0), m_cache);
    painter.restore();
}

void ImageLayer::renderCache(const CacheKey &key)
{
    ++m_cacheRenders;
    m_cacheKey = key;
    if (m_cache.size() != key.deviceSize)
        m_cache = QImage(key.deviceSize, QImage::Format_RGB32);
    m_cache.setDevicePixelRatio(key.devicePixelRatio);
    m_cache.fill(canvasBackgroundColor());
    if (m_cache.isNull())
        return;

    const ImagePyramid &pyramid = *m_state.image;
    const double W = key.surfaceSize.width();
    const double H = key.surfaceSize.height();
    const double iw = pyramid.size().width();
    const double ih = pyramid.size().height();
    if (W <= 0 || H <= 0 || iw <= 0 || ih <= 0)
        return;

    // The photo fills the surface it was fitted to: g is the fitting factor.
    const double g = std::min(W / iw, H / ih);
    const QSizeF drawn(iw * g, ih * g);

    QPainter p(&m_cache);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The surface clips everything drawn on it, a rotated photo's corners included.
    p.setClipRect(key.surfaceToWidget.mapRect(QRectF(0, 0, W, H)));
    p.setTransform(key.surfaceToWidget);
    p.translate(key.pan);
    p.scale(key.zoom, key.zoom);
    QRectF target;
    if (key.rotation != 0.0) {
        p.translate(W / 2, H / 2);
        p.rotate(key.rotation); // positive turns clockwise on screen
        target = QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn);
    } else {
        target = QRectF(QPointF((W - drawn.width()) / 2, (H - drawn.height()) / 2), drawn);
    }

    // Sample the reduced copy closest above the resolution shown, so only the visible part
    // is scaled and never from more pixels than needed.
    const QTransform toDevice =
        p.transform() * QTransform::fromScale(key.devicePixelRatio, key.devicePixelRatio);
    const double shownScale = g * std::sqrt(std::abs(toDevice.determinant()));
    const QImage &source = pyramid.levelFor(shownScale);
    p.drawImage(target, source, QRectF(QPointF(0, 0), QSizeF(source.size())));
}

} // namespace duvuved
