/*
 * Paints a two-state pill switch. Each setter repaints only when its value actually changes, and
 * click handling is left to QAbstractButton.
 */
#include "ModeSwitch.h"

#include "base/widgets/Theme.h"

#include <QPainter>

namespace duvuved {

ModeSwitch::ModeSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setFixedSize(40, 20);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ModeSwitch::setDetailed(bool detailed)
{
    if (detailed != m_detailed) {
        m_detailed = detailed;
        update();
    }
}

void ModeSwitch::setDimmed(bool dimmed)
{
    if (dimmed != m_dimmed) {
        m_dimmed = dimmed;
        update();
    }
}

void ModeSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The opacity applies to everything painted after it: track, knob and focus ring alike.
    p.setOpacity(m_dimmed ? 0.7 : 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(m_detailed ? Theme::primary : QColor(0xbd, 0xbd, 0xbd));
    p.drawRoundedRect(QRectF(0, 0, 40, 20), 10, 10);
    p.setBrush(Qt::white);
    // The knob sits 2 px in from the left edge, or at x 22, which is 2 px from the right end of
    // the 40 px track.
    p.drawEllipse(QRectF(m_detailed ? 22 : 2, 2, 16, 16));
    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Theme::primaryDark, 1));
        // The half-pixel offsets keep the 1 px ring on whole pixels inside the widget's edge.
        p.drawRoundedRect(QRectF(0.5, 0.5, 39, 19), 10, 10);
    }
}

} // namespace duvuved
