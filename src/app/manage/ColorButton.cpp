/*
 * Implements the swatch: a click asks the picker, and only a chosen colour is stored, repainted
 * and emitted.
 */
#include "ColorButton.h"

#include "base/PaintColor.h"

#include "base/widgets/Theme.h"

#include <QPainter>

namespace duvuved {

ColorButton::ColorButton(const QSize &size, QWidget *parent) : QAbstractButton(parent), m_size(size)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // A cancelled picker gives nullopt, which leaves the colour as it was and emits nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (const std::optional<QString> chosen = m_picker(m_color, this)) {
            setColor(*chosen);
            Q_EMIT colorChosen(*chosen);
        }
    });
}

void ColorButton::setColor(const QString &color)
{
    m_color = color;
    update();
}

void ColorButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The border uses the theme's primary colour while focused, a faint black otherwise; the
    // half-pixel inset keeps the 1px pen inside the widget.
    p.setPen(QPen(hasFocus() ? Theme::primary : QColor(0, 0, 0, 60), 1));
    p.setBrush(paintColor(m_color));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Theme::radius, Theme::radius);
}

} // namespace duvuved
