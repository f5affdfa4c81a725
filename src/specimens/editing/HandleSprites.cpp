/*
 * Draws handle discs by stamping cached images. sprite builds or finds one image per fill colour
 * for the current radius and ring, and paint copies it, centred on each point, in device pixels. A
 * change of radius or ring empties the cache, so only one size is ever held.
 */
#include "HandleSprites.h"

#include <QPainter>

#include <cmath>

namespace duvuved {

void HandleSprites::paint(QPainter &painter, const QList<QPointF> &centres, const QColor &fill,
                          double radius, double ring)
{
    // An empty list, or a radius that is zero, negative or NaN, draws nothing.
    if (centres.isEmpty() || !(radius > 0))
        return;
    const QImage &image = sprite(fill, radius, ring);
    const QPointF offset(image.width() / 2.0, image.height() / 2.0);
    painter.save();
    painter.resetTransform();
    for (const QPointF &centre : centres) {
        const QPointF at = centre - offset;
        // Rounding to whole pixels lets the image be copied without resampling.
        painter.drawImage(QPoint(int(std::lround(at.x())), int(std::lround(at.y()))), image);
    }
    painter.restore();
}

const QImage &HandleSprites::sprite(const QColor &fill, double radius, double ring)
{
    if (radius != m_radius || ring != m_ring) {
        m_sprites.clear();
        m_radius = radius;
        m_ring = ring;
    }
    auto found = m_sprites.find(fill.rgba());
    if (found != m_sprites.end())
        return *found;
    // The side leaves room for the ring's outer half and the antialiased edge: radius 6 with ring
    // 2 gives ceil(16) + 2 = 18.
    const int side = int(std::ceil(2 * (radius + ring))) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, ring));
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
    painter.end();
    return *m_sprites.insert(fill.rgba(), image);
}

} // namespace duvuved
