/*
 * Paints and measures the layered shadow of a raised surface. shadowMargin repeats paintShadow's
 * layer and drop formulas, so the two must change together.
 */
#include "Elevation.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace duvuved::Elevation {

void paintShadow(QPainter &painter, const QRectF &shape, qreal radius, int level)
{
    if (level <= 0)
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    // A few widening translucent layers approximate a blurred shadow cheaply.
    const int layers = qMin(2 + level, 8);
    const qreal drop = qMin(level, 8) * 0.6;
    // Draws the widest layer first with the faintest alpha, and each narrower layer on top adds 4
    // to the alpha, so the shadow darkens towards the shape.
    for (int i = layers; i >= 1; --i) {
        const qreal grow = i * 0.75;
        QRectF r = shape.adjusted(-grow, -grow + drop, grow, grow + drop);
        painter.setBrush(QColor(0, 0, 0, 10 + 4 * (layers - i)));
        painter.drawRoundedRect(r, radius + grow, radius + grow);
    }
    painter.restore();
}

int shadowMargin(int level)
{
    if (level <= 0)
        return 0;
    const int layers = qMin(2 + level, 8);
    // At level 2 there are 4 layers growing 3 px and a drop of 1.2 px, so int(4.2) + 1 = 5 px.
    return int(layers * 0.75 + qMin(level, 8) * 0.6) + 1;
}

} // namespace duvuved::Elevation
