#include "RenderContext.h"

#include "DrawingSurface.h"
#include "SurfaceMapping.h"

#include <cmath>

namespace duvuved {

double RenderContext::screenScale() const
{
    if (!(zoomLevel > 0) || !std::isfinite(zoomLevel))
        return 0;
    // The surface's own mapping, not the painter's transform, which a layer changes while it
    // draws: the same value for drawing and for the hit tests of the mouse handlers.
    const double shown =
        canvas ? SurfaceMapping{QSizeF(canvas->pixelSize()), canvas->displayedRect()}.scale() : 1.0;
    const double scale = zoomLevel * shown;
    return scale > 0 && std::isfinite(scale) ? scale : 0;
}

} // namespace duvuved
