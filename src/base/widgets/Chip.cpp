/*
 * Paints a pill-shaped chip with an optional icon and a label that is elided to fit, and emits
 * clicked on a left release inside it. Size hints come from the text width, twice the side
 * padding, and the icon room that iconSize derives from the chip height. The pill keeps its set
 * height and is centred vertically when the widget is taller.
 */
#include "Chip.h"

#include "Icons.h"

#include <QMouseEvent>
#include <QPainter>

namespace duvuved {

Chip::Chip(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Chips start with a 13 px label font.
    setFontPixelSize(13);
}

Chip::Chip(const QString &text, QWidget *parent) : Chip(parent)
{
    m_text = text;
}

void Chip::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void Chip::setGlyph(const QString &glyph)
{
    m_glyph = glyph;
    updateGeometry();
    update();
}

void Chip::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void Chip::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void Chip::setFillColor(const QColor &color)
{
    m_fillColor = color;
    update();
}

void Chip::setChipHeight(int height)
{
    m_height = height;
    updateGeometry();
    update();
}

void Chip::setFontPixelSize(qreal pixelSize)
{
    QFont f = font();
    // Rounds to whole pixels, with at least 1 px.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    setFont(f);
    updateGeometry();
    update();
}

void Chip::setHorizontalPadding(int padding)
{
    m_padding = padding;
    updateGeometry();
    update();
}

int Chip::iconSize() const
{
    // The default height of 24 gives an 18 px icon, and the icon is never below 10 px.
    return qMax(10, m_height - 6);
}

QSize Chip::sizeHint() const
{
    return sizeHintFor(m_text);
}

QSize Chip::sizeHintFor(const QString &text) const
{
    const QFontMetrics fm(font());
    int width = fm.horizontalAdvance(text) + 2 * m_padding;
    if (!m_glyph.isEmpty())
        width += iconSize() + (text.isEmpty() ? 0 : 2);
    return {width, m_height};
}

QSize Chip::minimumSizeHint() const
{
    return sizeHint();
}

void Chip::mouseReleaseEvent(QMouseEvent *event)
{
    // Emits only when the release lands inside the chip, so dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void Chip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill =
        QRectF(0, (height() - m_height) / 2.0, width(), m_height).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_borderColor, 1));
    painter.setBrush(m_fillColor);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    int x = m_padding;
    if (!m_glyph.isEmpty()) {
        const int icon = iconSize();
        // The icon is shifted 2 px left into the padding.
        const QRect target(x - 2, int(pill.center().y()) - icon / 2, icon, icon);
        painter.drawPixmap(target, Icons::pixmap(m_glyph, m_color, icon, devicePixelRatioF()));
        x += icon;
    }
    painter.setPen(m_color);
    painter.setFont(font());
    const QRect textRect(x, int(pill.top()), width() - x - m_padding + 1, int(pill.height()));
    // The label is elided to the room left of the right padding.
    painter.drawText(textRect, Qt::AlignCenter,
                     QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, textRect.width()));
}

} // namespace duvuved
