#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace duvuved {

class DrawingSurface;

// The one place where surface pixels meet widget and window pixels. The surface of W × H
// pixels is shown scaled uniformly to fit inside its box ("contain"), centred, so empty
// bands may show on two opposite sides.
struct SurfaceMapping
{
    QSizeF surfaceSize; // W × H
    QRectF box;         // where the surface is displayed (widget or window pixels)

    // The display scale d = min(box width / W, box height / H); 0 for an empty surface.
    double scale() const;
    // The part of the box the surface covers.
    QRectF shownRect() const;
    QPointF mapToSurface(QPointF boxPoint) const;
    QPointF mapFromSurface(QPointF surfacePoint) const;
    // Surface pixels → box pixels, for painters.
    QTransform surfaceToBox() const;

    bool operator==(const SurfaceMapping &) const = default;
};

// A window position to canvas space: undoes the contain fit of the surface's displayed
// rectangle, then the view (surface pixel = pan + zoom × canvas point). Positions in the
// empty bands map outside 0..W or 0..H. Without a surface the result is (0, 0).
QPointF clientToCanvas(const DrawingSurface *surface, double clientX, double clientY,
                       double zoom = 1.0, QPointF pan = {});

} // namespace duvuved
