#pragma once

#include <QPointF>

namespace duvuved {

// The side of the line through `a` and `b` on which `c` lies: +1 to the left (counter-clockwise
// turn), -1 to the right, 0 exactly on it. Exact for every finite double coordinate: the quick
// estimate is used when its error bound allows, otherwise the determinant is summed without
// rounding.
int exactOrientation(QPointF a, QPointF b, QPointF c);

} // namespace duvuved
