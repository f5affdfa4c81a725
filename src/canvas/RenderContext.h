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

    bool operator==(const RenderContext &) const = default;
};

} // namespace duvuved
