#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>

namespace duvuved {

// The drawing surface's pixel size for a photograph: its natural size, shrunk (never grown)
// to fit 80 % of the window's inner size, each side rounded down.
QSize fitSurfaceToWindow(QSize natural, QSizeF windowInnerSize);

// The area a photograph of `natural` size takes when fitted, centred, into a surface of
// `surface` size, in surface pixels: scaled uniformly as large as it fits. With the surface
// sized to the photo the offsets are zero or below a pixel. Analysis files keep positions
// relative to this area. Empty when the natural size is not above 0.
QRectF fitImageInSurface(QSizeF natural, QSizeF surface);

// The photo's own pixels per surface pixel, the same across and down at any rotation: the photo
// is drawn on its surface scaled uniformly, as fitImageInSurface places it. A length measured
// on the surface times this is the length in the photo's pixels, which does not depend on the
// window the photo was opened in. 1 for an empty size.
double photoPixelsPerSurfacePixel(QSize natural, QSize surface);

} // namespace duvuved
