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
        const double s = std::min(maxW / w, maxH / h);
        w = std::floor(w * s);
        h = std::floor(h * s);
    }
    return QSize(int(w), int(h));
}

} // namespace duvuved
