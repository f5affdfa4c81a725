/*
 * Converts between surface pixels and the box they are shown in under a centred contain fit, and
 * turns window positions into canvas space. scale and shownRect carry the fit. The two point maps
 * and surfaceToBox are all built from them, so mapToSurface and mapFromSurface stay inverses of
 * each other.
 */
#include "SurfaceMapping.h"

#include "DrawingSurface.h"

#include <algorithm>

namespace duvuved {

double SurfaceMapping::scale() const
{
    if (surfaceSize.width() <= 0 || surfaceSize.height() <= 0)
        return 0.0;
    // For example, a 400 × 200 surface in a 600 × 600 box gives d = min(1.5, 3) = 1.5. The surface
    // then shows 600 × 300 at top 150, with bands above and below.
    return std::min(box.width() / surfaceSize.width(), box.height() / surfaceSize.height());
}

QRectF SurfaceMapping::shownRect() const
{
    const double d = scale();
    const double shownW = surfaceSize.width() * d;
    const double shownH = surfaceSize.height() * d;
    return QRectF(box.left() + (box.width() - shownW) / 2, box.top() + (box.height() - shownH) / 2,
                  shownW, shownH);
}

QPointF SurfaceMapping::mapToSurface(QPointF boxPoint) const
{
    const QRectF shown = shownRect();
    // An empty surface has scale 0 and so an empty shown rectangle; returning the origin keeps the
    // divisions below from dividing by zero.
    if (shown.width() <= 0 || shown.height() <= 0)
        return {};
    return QPointF((boxPoint.x() - shown.left()) * (surfaceSize.width() / shown.width()),
                   (boxPoint.y() - shown.top()) * (surfaceSize.height() / shown.height()));
}

QPointF SurfaceMapping::mapFromSurface(QPointF surfacePoint) const
{
    const QRectF shown = shownRect();
    const double d = scale();
    return QPointF(shown.left() + surfacePoint.x() * d, shown.top() + surfacePoint.y() * d);
}

QTransform SurfaceMapping::surfaceToBox() const
{
    const QRectF shown = shownRect();
    const double d = scale();
    return QTransform(d, 0, 0, d, shown.left(), shown.top());
}

QPointF clientToCanvas(const DrawingSurface *surface, double clientX, double clientY, double zoom,
                       QPointF pan)
{
    if (!surface)
        return {};
    const QSize size = surface->pixelSize();
    const QRectF rect = surface->displayedRect();
    // Any empty size or a zero zoom would divide by zero further down, so these give the origin
    // instead.
    if (size.width() <= 0 || size.height() <= 0 || rect.width() <= 0 || rect.height() <= 0 ||
        zoom == 0.0)
        return {};
    // Written out step by step so the numbers are exactly those of the fit described above.
    const double W = size.width();
    const double H = size.height();
    const double d = std::min(rect.width() / W, rect.height() / H);
    const double shownW = W * d;
    const double shownH = H * d;
    const double offsetX = (rect.width() - shownW) / 2;
    const double offsetY = (rect.height() - shownH) / 2;
    const double sx = (clientX - rect.left() - offsetX) * (W / shownW);
    const double sy = (clientY - rect.top() - offsetY) * (H / shownH);
    // Undoes surface pixel = pan + zoom × canvas point; zoom is nonzero here, as checked above.
    return QPointF((sx - pan.x()) / zoom, (sy - pan.y()) / zoom);
}

} // namespace duvuved
