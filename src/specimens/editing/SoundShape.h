#pragma once

#include "specimens/geometry/ShapeCoordinates.h"

namespace duvuved {

// Whether a shape may go to the store: a finite reference point, and a finite radius, finite
// sides above 0 or a path as its type needs. Whatever the pointer did, an edit never records a
// shape that cannot be drawn or measured.
bool isSoundShape(const ShapeCoordinates &shape);

} // namespace duvuved
