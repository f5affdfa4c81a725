/*
 * Draws a rounded disc showing a count (or "max+") or an icon. It sits in a layout or floats over
 * an attached target widget. refresh decides visibility and then sizes and places the badge.
 * follow puts it at the target's top-right corner as a sibling in the target's parent. An event
 * filter on the target keeps the badge's position, visibility and parent in step with it.
 */
#include "Badge.h"

#include "Icons.h"

#include <QEvent>
#include <QPainter>

namespace duvuved {

Badge::Badge(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Medium);
    setFont(f);
    // With count 0 and no glyph, a new badge starts hidden.
    refresh();
}

void Badge::setCount(int count)
{
    // An unchanged count skips the re-layout.
    if (count == m_count)
        return;
    m_count = count;
    refresh();
}

void Badge::setMaximum(int maximum)
{
    m_maximum = maximum;
    refresh();
}

void Badge::setGlyph(const QString &glyph)
{
    m_glyph = glyph;
    refresh();
}

void Badge::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void Badge::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void Badge::setDiameter(int diameter)
{
    m_diameter = diameter;
    QFont f = font();
    // The font is three fifths of the diameter, at least 8 px: the default 20 gives 12 px.
    f.setPixelSize(qMax(8, diameter * 3 / 5));
    setFont(f);
    refresh();
}

void Badge::attachTo(QWidget *target, std::optional<int> overhang)
{
    // Stops watching the previous target before switching.
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    m_overhang = overhang;
    if (!target)
        return;
    // Becoming the target's sibling lets the target's geometry serve directly as the badge's
    // coordinates.
    setParent(target->parentWidget());
    // The badge only marks its target: clicks go through to whatever lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    target->installEventFilter(this);
    refresh();
}

QString Badge::displayText() const
{
    if (!m_glyph.isEmpty())
        return {};
    // With maximum 99, a count of 150 shows "99+".
    return m_count > m_maximum ? QString::number(m_maximum) + QLatin1Char('+')
                               : QString::number(m_count);
}

QSize Badge::sizeHint() const
{
    const int textWidth = QFontMetrics(font()).horizontalAdvance(displayText());
    // Never narrower than tall; longer text adds half a diameter of side room.
    return {qMax(m_diameter, textWidth + m_diameter / 2), m_diameter};
}

void Badge::refresh()
{
    // Shown when it has a glyph or a non-zero (also negative) count, and its target, if any, is
    // not hidden.
    const bool shown = (!m_glyph.isEmpty() || m_count != 0) && (!m_target || !m_target->isHidden());
    // A hidden badge is sized and placed when it shows again: measuring its text meanwhile
    // would load a font for nothing.
    if (!shown) {
        setVisible(false);
        return;
    }
    // A badge without a parent is never shown here: that would open a window. It is refreshed
    // again when it gets a parent.
    if (parentWidget())
        setVisible(true);
    adjustSize();
    updateGeometry();
    follow();
    update();
}

void Badge::follow()
{
    if (!m_target)
        return;
    const QSize size = sizeHint();
    resize(size);
    const QRect t = m_target->geometry();
    // Without an overhang, half the badge reaches past the corner in each direction, centring it
    // there.
    const int overhangX = m_overhang.value_or(size.width() / 2);
    const int overhangY = m_overhang.value_or(size.height() / 2);
    // With width 20 and overhang 4, the badge starts 15 px left of the target's last column and
    // reaches 4 px beyond it.
    move(t.right() + 1 + overhangX - size.width(), t.top() - overhangY);
    raise();
}

bool Badge::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    // A new parent may now allow the badge to be shown.
    if (event->type() == QEvent::ParentChange)
        refresh();
    return result;
}

bool Badge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            refresh();
            break;
        case QEvent::ParentChange:
            // Follows the target into its new parent; the badge's own ParentChange event then
            // refreshes it.
            setParent(m_target->parentWidget());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Badge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    if (!m_glyph.isEmpty()) {
        const int icon = qRound(m_diameter * 0.7);
        const QRect target(rect().center() - QPoint(icon / 2, icon / 2), QSize(icon, icon));
        painter.drawPixmap(target, Icons::pixmap(m_glyph, m_textColor, icon, devicePixelRatioF()));
        return;
    }
    painter.setPen(m_textColor);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, displayText());
}

} // namespace duvuved
