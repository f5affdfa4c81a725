/*
 * Blends a widget between its plain look and a faded, grown look by a progress from 0 to 1, and
 * paints the widget's pixmap scaled about its centre. setProgress is the only way in: it widens
 * the painted area and asks for a repaint, and draw reads the same progress through currentOpacity
 * and currentScale.
 */
#include "FillHoverEffect.h"

#include <QPainter>

#include <algorithm>

namespace duvuved {

FillHoverEffect::FillHoverEffect(qreal opacity, qreal scale, QObject *parent)
    : QGraphicsEffect(parent), m_opacity(opacity), m_scale(scale)
{
}

void FillHoverEffect::setProgress(qreal progress)
{
    // Clamping first makes out-of-range values equal an end, so the early return below also skips
    // repaints for them.
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == m_progress)
        return;
    m_progress = progress;
    // The bounding rect depends on currentScale, so Qt must learn the new extent before the
    // repaint, or the grown edges would be clipped.
    updateBoundingRect();
    update();
}

qreal FillHoverEffect::currentOpacity() const
{
    // Linear blend from 1 to m_opacity, e.g. opacity 0.8 at progress 0.5 gives 1 + (-0.2 * 0.5) =
    // 0.9.
    return 1.0 + (m_opacity - 1.0) * m_progress;
}

qreal FillHoverEffect::currentScale() const
{
    return 1.0 + (m_scale - 1.0) * m_progress;
}

QRectF FillHoverEffect::boundingRectFor(const QRectF &rect) const
{
    // The grown drawing reaches beyond the widget by half the growth on each side.
    const qreal dx = rect.width() * (currentScale() - 1.0) / 2.0 + 1.0;
    // For a 100 px wide widget at scale 1.02, dx = 100 * 0.02 / 2 + 1 = 2 px on each side.
    const qreal dy = rect.height() * (currentScale() - 1.0) / 2.0 + 1.0;
    return rect.adjusted(-dx, -dy, dx, dy);
}

void FillHoverEffect::draw(QPainter *painter)
{
    // At rest the source is drawn directly, with no pixmap or transform.
    if (m_progress <= 0.0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const QPointF centre = source.center();
    painter->save();
    painter->setOpacity(painter->opacity() * currentOpacity());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating to the centre, scaling, then translating back grows the pixmap about its centre
    // instead of its top-left corner.
    painter->translate(centre);
    painter->scale(currentScale(), currentScale());
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace duvuved
