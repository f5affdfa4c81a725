/*
 * Keeps a widget pinned to one corner of a host widget, inside a margin, and re-places it when the
 * host, the widget or an optional widget to avoid changes. place sizes the widget from its hints,
 * limits it to the host's free width and to any maximum, and puts it at the corner. clearOfOther
 * then moves it beside, or else past, the other widget if the two overlap. The anchor is a child
 * of the widget, so the widget's deletion also deletes it.
 */
#include "CornerAnchor.h"

#include <QEvent>
#include <QRect>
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
    // Watching both the host and the widget lets place run on host resizes and on changes to the
    // widget's hints.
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

void CornerAnchor::keepClearOf(QWidget *other, int gap)
{
    // Stops watching the previous widget to avoid.
    if (m_clearOf)
        m_clearOf->removeEventFilter(this);
    m_clearOf = other;
    m_clearGap = gap;
    if (other)
        other->installEventFilter(this);
    place();
}

QRect CornerAnchor::clearOfOther(QRect placed) const
{
    // Avoids the other widget only while it is shown in the same host, where both geometries share
    // coordinates.
    if (!m_clearOf || m_clearOf->isHidden() || m_clearOf->parentWidget() != m_host)
        return placed;
    const QRect other =
        m_clearOf->geometry().adjusted(-m_clearGap, -m_clearGap, m_clearGap, m_clearGap);
    if (!placed.intersects(other))
        return placed;
    const bool left = m_corner == Qt::TopLeftCorner || m_corner == Qt::BottomLeftCorner;
    const bool top = m_corner == Qt::TopLeftCorner || m_corner == Qt::TopRightCorner;
    QRect beside = placed;
    if (left)
        beside.moveLeft(other.right() + 1);
    else
        beside.moveRight(other.left() - 1);
    // Sideways placement is kept only if it stays within the margins; otherwise the widget moves
    // above or below the other one.
    if (beside.left() >= m_margin && beside.right() < m_host->width() - m_margin)
        return beside;
    QRect across = placed;
    if (top)
        across.moveTop(other.bottom() + 1);
    else
        across.moveBottom(other.top() - 1);
    return across;
}

void CornerAnchor::place()
{
    if (!m_host)
        return;
    // The size hint is grown to the minimum hint, so a widget never gets less than its minimum
    // hint before the width limits apply.
    const QSize hint = m_widget->sizeHint().expandedTo(m_widget->minimumSizeHint());
    const int room = qMax(0, m_host->width() - 2 * m_margin);
    int width = hint.width();
    if (m_maximumWidth > 0)
        width = qMin(width, m_maximumWidth);
    // A host narrower than twice the margin gives a width of 0.
    width = qMin(width, room);
    // Widgets whose height depends on width get the height for the limited width.
    const int height =
        m_widget->hasHeightForWidth() ? m_widget->heightForWidth(width) : hint.height();
    const bool left = m_corner == Qt::TopLeftCorner || m_corner == Qt::BottomLeftCorner;
    const bool top = m_corner == Qt::TopLeftCorner || m_corner == Qt::TopRightCorner;
    const int x = left ? m_margin : m_host->width() - m_margin - width;
    const int y = top ? m_margin : m_host->height() - m_margin - height;
    m_widget->setGeometry(clearOfOther(QRect(x, y, width, height)));
    // Keeps the anchored widget above its siblings.
    m_widget->raise();
}

bool CornerAnchor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host) {
        // A newly added child would stack above the widget, so the widget is placed and raised
        // again.
        if (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)
            place();
    } else if (watched == m_clearOf) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
    } else if (watched == m_widget) {
        // LayoutRequest signals a changed size hint, so the widget is re-measured.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            place();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace duvuved
