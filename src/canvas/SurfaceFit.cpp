/*
 * Sizes the drawing surface from the photo and the window, and places the photo inside a surface
 * by one uniform scale. photoPixelsPerSurfacePixel reads that scale back from the fitted width, so
 * all three agree on the same contain fit.
 */
#include "SurfaceFit.h"

#include <algorithm>
#include <cmath>

namespace duvuved {

QSize fitSurfaceToWindow(QSize natural, QSizeF windowInnerSize)
{
    const double maxW = 0.8 * windowInnerSize.width();
    const double maxH = 0.8 * windowInnerSize.height();
    double w = natural.width();
    double h = natural.height();
    if (w > maxW || h > maxH) {
        // The smaller ratio keeps the aspect. For example, 4000 × 3000 in a 1000 × 1000 window
        // gives maxW = maxH = 800 and s = min(0.2, 0.267) = 0.2, so the surface is 800 × 600.
        const double s = std::min(maxW / w, maxH / h);
        w = std::floor(w * s);
        h = std::floor(h * s);
    }
    return QSize(int(w), int(h));
}

QRectF fitImageInSurface(QSizeF natural, QSizeF surface)
{
    if (!(natural.width() > 0) || !(natural.height() > 0))
        return {};
    const double scale =
        std::min(surface.width() / natural.width(), surface.height() / natural.height());
    const double width = natural.width() * scale;
    const double height = natural.height() * scale;
    return {(surface.width() - width) / 2, (surface.height() - height) / 2, width, height};
}

double photoPixelsPerSurfacePixel(QSize natural, QSize surface)
{
    if (natural.isEmpty() || surface.isEmpty())
        return 1.0;
    return natural.width() / fitImageInSurface(QSizeF(natural), QSizeF(surface)).width();
}

} // namespace duvuved
