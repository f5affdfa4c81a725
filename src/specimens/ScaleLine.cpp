/*
 * Measures the reference line as a polyline and adds points to it, keeping the first point and
 * replacing any later one. Example: (0,0) to (3,4) measures 5.
 */
#include "ScaleLine.h"

#include <cmath>

namespace duvuved {

double scaleLineLength(const QList<QPointF> &points)
{
    double length = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
    return length;
}

QList<QPointF> withScalePoint(const QList<QPointF> &points, QPointF point)
{
    if (points.isEmpty())
        return {point};
    return {points.first(), point};
}

} // namespace duvuved
