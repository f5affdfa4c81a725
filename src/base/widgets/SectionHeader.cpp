/*
 * Turns a plain widget into a focusable, clickable strip. A left-button release inside it, or
 * Space, Return or Enter, emits activated. Hover and focus repaint a faint dark tint, which is
 * stronger with focus.
 */
#include "SectionHeader.h"

#include "Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace duvuved {

SectionHeader::SectionHeader(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void SectionHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the rect, as after dragging off the header, does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT activated();
    QWidget::mouseReleaseEvent(event);
}

void SectionHeader::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT activated();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SectionHeader::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void SectionHeader::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void SectionHeader::paintEvent(QPaintEvent *)
{
    if (!m_hovered && !hasFocus())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, hasFocus() ? 20 : 10));
}

} // namespace duvuved
