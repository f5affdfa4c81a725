#pragma once

#include <QPointF>

class QPainter;

namespace duvuved {

class DrawingSurface;

// What every draw and mouse handler of a layer receives. `ctx` paints in surface pixels
// (the canvas has already mapped surface pixels onto the widget and clipped to the surface);
// a layer applies the view itself (translate by `panOffset`, then scale by `zoomLevel`) and
// restores the painter afterwards. Outside painting (mouse handlers) `ctx` is null.
// While a layer draws, the painter's transform is the surface→widget one; ViewCache::View::of
// is where a layer reads it.
struct RenderContext
{
    DrawingSurface *canvas = nullptr;
    QPainter *ctx = nullptr;
    double zoomLevel = 1.0;
    QPointF panOffset;

    // Widget pixels per canvas unit: the zoom times the scale the surface is shown at in its
    // displayed rectangle (1 without a surface). A size meant as k logical pixels on the screen
    // (a marker, a number, a handle, a line width) is k / screenScale() in canvas space,
    // whatever the window size when the photo was opened, the fit and the zoom. 0 when nothing
    // is shown.
    double screenScale() const;

    bool operator==(const RenderContext &) const = default;
};

} // namespace duvuved
