/*
 * Shows word-wrapped white 14 px plain text on a rounded panel in the light success colour that
 * fills the whole widget.
 */
#include "SuccessBox.h"

#include "Theme.h"

#include <QPainter>

namespace duvuved {

SuccessBox::SuccessBox(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setMargin(16);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
}

void SuccessBox::paintEvent(QPaintEvent *event)
{
    {
        // The painter is scoped so that it ends before QLabel::paintEvent opens its own painter on
        // the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::successLight);
        painter.drawRoundedRect(QRectF(rect()), Theme::radius, Theme::radius);
    }
    QLabel::paintEvent(event);
}

} // namespace duvuved
