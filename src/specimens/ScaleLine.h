#pragma once

#include <QList>
#include <QPointF>

namespace duvuved {

// The length of the reference line: the sum of the distances between consecutive points,
// 0 with fewer than two.
double scaleLineLength(const QList<QPointF> &points);

// The line after one more point: [point] on an empty line, otherwise [first point, point].
// A later segment replaces the end point, so the line never holds more than two points.
QList<QPointF> withScalePoint(const QList<QPointF> &points, QPointF point);

} // namespace duvuved
