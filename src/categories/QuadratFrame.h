#pragma once

#include "base/geometry/FramePlane.h"

#include <QSizeF>

namespace duvuved {

// The standard quadrat's side in centimetres, as the scale calibration's default length.
inline constexpr double kDefaultFrameCm = 31.62;

// The quadrat as the frame's four corners show it in the photo (canvas space), with the
// frame's true size, and whether flora areas are measured through the frame's plane rather
// than along the scale line.
struct QuadratFrame
{
    FrameCorners corners;
    QSizeF sizeCm{kDefaultFrameCm, kDefaultFrameCm};
    bool measuresAreas = false;

    bool operator==(const QuadratFrame &) const = default;
};

} // namespace duvuved
