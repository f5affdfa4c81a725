/*
 * Draws a raised round button inside a square widget padded by the shadow margin of its elevation;
 * discRect gives the disc inside that padding, and clicks count only inside the circle. floatAt
 * hands placement to a CornerAnchor, which setDiameter asks to place the button again after its
 * size changes.
 */
#include "RoundButton.h"

#include "CornerAnchor.h"
#include "Elevation.h"
#include "Icons.h"

#include <QPainter>

namespace duvuved {

namespace {
constexpr int kShadowLevel = 3;
}

RoundButton::RoundButton(const QString &glyph, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RoundButton::setGlyph(const QString &glyph)
{
    m_glyph = glyph;
    update();
}

void RoundButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void RoundButton::setDiameter(int diameter)
{
    m_diameter = diameter;
    updateGeometry();
    if (m_anchor)
        m_anchor->place();
    update();
}

void RoundButton::floatAt(QWidget *host, Qt::Corner corner, int margin)
{
    // Any earlier anchor is deleted, so only the latest corner applies.
    delete m_anchor;
    // The disc sits `margin` px from the corner; the shadow room around it does not count.
    m_anchor = new CornerAnchor(this, host, corner, margin - Elevation::shadowMargin(kShadowLevel));
}

QSize RoundButton::sizeHint() const
{
    // With the default 56 px diameter, the side is 56 plus twice the shadow margin at level 3.
    const int side = m_diameter + 2 * Elevation::shadowMargin(kShadowLevel);
    return {side, side};
}

QRectF RoundButton::discRect() const
{
    const int m = Elevation::shadowMargin(kShadowLevel);
    // Uses the shorter side, so a stretched widget still paints a circle at the top-left inset.
    const qreal side = qMin(width(), height()) - 2 * m;
    return QRectF(m, m, side, side);
}

bool RoundButton::hitButton(const QPoint &pos) const
{
    const QRectF disc = discRect();
    const QPointF d = QPointF(pos) - disc.center();
    // Compares the squared distance from the centre with the squared radius (width squared over
    // 4), avoiding a square root.
    return d.x() * d.x() + d.y() * d.y() <= disc.width() * disc.width() / 4;
}

void RoundButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RoundButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RoundButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = discRect();
    const qreal r = disc.width() / 2;
    if (isEnabled())
        Elevation::paintShadow(painter, disc, r, isDown() ? kShadowLevel + 2 : kShadowLevel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(!isEnabled()            ? QColor(0, 0, 0, 31)
                     : m_hovered || isDown() ? m_color.darker(115)
                                             : m_color);
    painter.drawEllipse(disc);
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 160), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(3, 3, -3, -3));
    }
    // The icon scales at 24 px per 56 px of disc, so the default 56 px disc gets a 24 px icon.
    const int icon = qRound(disc.width() * 24 / 56);
    const QColor fg = isEnabled() ? QColor(Qt::white) : QColor(0, 0, 0, 66);
    const QRectF target(disc.center() - QPointF(icon / 2.0, icon / 2.0), QSizeF(icon, icon));
    painter.drawPixmap(target.toRect(), Icons::pixmap(m_glyph, fg, icon, devicePixelRatioF()));
}

} // namespace duvuved
