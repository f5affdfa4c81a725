#pragma once

#include "ShapeCoordinates.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace duvuved {

// What the flora layer needs to draw a shape: its one-character symbol for labels, its
// outline as points to fill, and the translucent fill colour of its group.

// "○" circle, "▢" rectangle, "▽" polygon, "✏" freehand, "●" anything else.
QString getShapeSymbol(const ShapeCoordinates &shape);

// Circle: 65 points round the rim, the last equal to the first. Rectangle: the four corners
// from top-left clockwise. Polygon and freehand: the vertices. Nothing for a shape without its
// sizes or path, or of an unknown type.
QList<QPointF> shapeToPoints(const ShapeCoordinates &shape);

// A "#RRGGBB" colour at 50 % opacity, in CSS notation: "80" appended ("#RRGGBB80"; "#RGB" is
// first written out in full). Colours in any other notation come back unchanged. Note that
// QColor reads eight hex digits as #AARRGGBB: the drawing code must read this text as CSS does.
QString toTranslucentColor(const QString &color);

} // namespace duvuved
