#pragma once

#include <QRectF>
#include <QSize>
#include <Qt>

namespace duvuved {

// The drawing surface as layers see it: a buffer of W × H surface pixels shown contain-fit
// inside a rectangle of the window. The canvas widget is one; tests use a plain one.
class DrawingSurface
{
public:
    virtual ~DrawingSurface() = default;

    // W × H, the surface's buffer size in surface pixels.
    virtual QSize pixelSize() const = 0;
    // The box the surface is displayed in, in window pixels (left, top, width, height).
    virtual QRectF displayedRect() const = 0;
    // The mouse cursor over the surface; layers set it while they handle the pointer.
    virtual void setSurfaceCursor(Qt::CursorShape shape) = 0;
};

} // namespace duvuved
