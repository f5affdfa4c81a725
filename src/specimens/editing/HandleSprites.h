#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>

class QPainter;

namespace duvuved {

// Handle discs drawn once per colour and size and then copied: thousands of handles on a long
// outline are copied in a fraction of the time it takes to fill and outline each.
class HandleSprites
{
public:
    // Paints a disc of `radius` device pixels in `fill`, outlined in white `ring` pixels wide,
    // at each point (device pixels), in order. The painter's transform is not used.
    void paint(QPainter &painter, const QList<QPointF> &centres, const QColor &fill, double radius,
               double ring);

private:
    const QImage &sprite(const QColor &fill, double radius, double ring);

    QHash<QRgb, QImage> m_sprites;
    double m_radius = 0;
    double m_ring = 0;
};

} // namespace duvuved
