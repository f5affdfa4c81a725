#pragma once

#include "ShapeCoordinates.h"

#include <QList>
#include <QPointF>

namespace duvuved {

// Shapes made from mouse input. Path shapes keep every point they are given.
ShapeCoordinates createFreehandShape(const QList<QPointF> &points);
ShapeCoordinates createPathShape(const QList<QPointF> &vertices, ShapeType type);
ShapeCoordinates createCircleShape(QPointF centre, double radius);
// The axis-aligned rectangle between two opposite corners, in either order.
ShapeCoordinates createRectangleShape(QPointF corner, QPointF oppositeCorner);

} // namespace duvuved
