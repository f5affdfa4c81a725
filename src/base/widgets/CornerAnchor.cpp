#include "CornerAnchor.h"

#include <QEvent>
#include <QWidget>

namespace duvuved {

CornerAnchor::CornerAnchor(QWidget *widget, QWidget *host, Qt::Corner corner, int margin)
    : QObject(widget), m_widget(widget), m_host(host), m_corner(corner), m_margin(margin)
{
    // setParent hides the widget; only a widget the caller hid on purpose stays hidden.
    const bool hiddenOnPurpose =
        widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
    widget->setParent(host);
    widget->setVisible(!hiddenOnPurpose);
    host->installEventFilter(this);
    widget->installEventFilter(this);
    place();
}

void CornerAnchor::setMargin(int margin)
{
    m_margin = margin;
    place();
}

void CornerAnchor::setMaximumWidth(int width)
{
    m_maximumWidth = width;
    place();
}

void CornerAnchor::place()
{
    if (!m_host)
        return;
    const QSize hint = m_widget->sizeHint().expandedTo(m_widget->minimumSizeHint());
    const int room = qMax(0, m_host->width() - 2 * m_margin);
    int width = hint.width();
    if (m_maximumWidth > 0)
        width = qMin(width, m_maximumWidth);
    width = qMin(width, room);
    const int height =
        m_widget->hasHeightForWidth() ? m_widget->heightForWidth(width) : hint.height();
    const bool left = m_corner == Qt::TopLeftCorner || m_corner == Qt::BottomLeftCorner;
    const bool top = m_corner == Qt::TopLeftCorner || m_corner == Qt::TopRightCorner;
    const int x = left ? m_margin : m_host->width() - m_margin - width;
    const int y = top ? m_margin : m_host->height() - m_margin - height;
    m_widget->setGeometry(x, y, width, height);
    m_widget->raise();
}

bool CornerAnchor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)
            place();
    } else if (watched == m_widget) {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            place();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace duvuved
