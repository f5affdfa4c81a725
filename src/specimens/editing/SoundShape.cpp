/*
 * Decides whether a shape can be stored, checking a finite reference point and the size or path
 * its type needs.
 */
#include "SoundShape.h"

#include <cmath>

namespace duvuved {

namespace {

bool isSoundSize(const std::optional<double> &size)
{
    // NaN, infinities, zero and negative sizes all fail.
    return size && std::isfinite(*size) && *size > 0;
}

} // namespace

bool isSoundShape(const ShapeCoordinates &shape)
{
    if (!std::isfinite(shape.x) || !std::isfinite(shape.y))
        return false;
    // A shape with no type is checked as freehand, so it needs a path.
    switch (shape.type().value_or(ShapeType::Freehand)) {
    case ShapeType::Circle:
        return isSoundSize(shape.radius);
    case ShapeType::Rectangle:
        return isSoundSize(shape.width) && isSoundSize(shape.height);
    case ShapeType::Polygon:
    case ShapeType::Freehand:
        return shape.hasPath();
    }
    // This is reached only for a type value outside the listed cases.
    return false;
}

} // namespace duvuved
