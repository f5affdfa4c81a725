/*
 * Builds shapes from mouse input. Path shapes get their vertices as path text and a centre at the
 * vertices' mean; circles and rectangles get a centre and sizes.
 */
#include "ShapeBuilders.h"

#include "ShapePath.h"

#include <cmath>

namespace duvuved {

ShapeCoordinates createFreehandShape(const QList<QPointF> &points)
{
    return createPathShape(points, ShapeType::Freehand);
}

ShapeCoordinates createPathShape(const QList<QPointF> &vertices, ShapeType type)
{
    ShapeCoordinates shape;
    shape.shapeType = toString(type);
    const QPointF centre = meanPoint(vertices);
    shape.x = centre.x();
    shape.y = centre.y();
    shape.path = pointsToPath(vertices);
    return shape;
}

ShapeCoordinates createCircleShape(QPointF centre, double radius)
{
    ShapeCoordinates shape;
    shape.shapeType = toString(ShapeType::Circle);
    shape.x = centre.x();
    shape.y = centre.y();
    // The radius is stored as given; hasExtent later decides whether it counts.
    shape.radius = radius;
    return shape;
}

ShapeCoordinates createRectangleShape(QPointF corner, QPointF oppositeCorner)
{
    ShapeCoordinates shape;
    shape.shapeType = toString(ShapeType::Rectangle);
    // Corners (10, 20) and (4, 8) give centre (7, 14), width 6 and height 12.
    shape.x = (corner.x() + oppositeCorner.x()) / 2;
    shape.y = (corner.y() + oppositeCorner.y()) / 2;
    shape.width = std::abs(oppositeCorner.x() - corner.x());
    shape.height = std::abs(oppositeCorner.y() - corner.y());
    return shape;
}

} // namespace duvuved
