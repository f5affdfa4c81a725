/*
 * Converts shape types to their text forms and back; for the four known types the two functions
 * are inverses of each other.
 */
#include "ShapeCoordinates.h"

namespace duvuved {

QString toString(ShapeType type)
{
    switch (type) {
    case ShapeType::Freehand:
        return QStringLiteral("freehand");
    case ShapeType::Polygon:
        return QStringLiteral("polygon");
    case ShapeType::Circle:
        return QStringLiteral("circle");
    case ShapeType::Rectangle:
        return QStringLiteral("rectangle");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

std::optional<ShapeType> shapeTypeFromString(QStringView text)
{
    if (text == u"freehand")
        return ShapeType::Freehand;
    if (text == u"polygon")
        return ShapeType::Polygon;
    if (text == u"circle")
        return ShapeType::Circle;
    if (text == u"rectangle")
        return ShapeType::Rectangle;
    // Matching is exact and case-sensitive, so any other text yields none.
    return std::nullopt;
}

} // namespace duvuved
