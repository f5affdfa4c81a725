#pragma once

#include <QRectF>

class QPainter;

namespace duvuved::Elevation {

// Paints the soft drop shadow of a raised surface (buttons, badges, popovers) below `shape`.
// `level` 0 paints nothing; higher levels cast a larger, softer shadow.
void paintShadow(QPainter &painter, const QRectF &shape, qreal radius, int level);

// Room a raised surface of `level` needs around it so its shadow is not clipped.
int shadowMargin(int level);

} // namespace duvuved::Elevation
