#include "Popover.h"

#include "Theme.h"

#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

namespace duvuved {

Popover::Popover(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::paper);
    setPalette(p);
    setAutoFillBackground(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(16, 16, 16, 16);
}

void Popover::setContent(QWidget *content)
{
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (content)
        m_layout->addWidget(content);
}

void Popover::setFadeDuration(int ms)
{
    m_fadeMs = qMax(0, ms);
}

void Popover::openBelow(QWidget *anchor, Qt::Alignment alignment)
{
    adjustSize();
    const QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
    QPoint pos = below;
    if (alignment & Qt::AlignRight)
        pos.setX(below.x() + anchor->width() - width());
    if (const QScreen *screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        pos.setX(qBound(area.left(), pos.x(), qMax(area.left(), area.right() - width())));
        if (pos.y() + height() > area.bottom())
            pos.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
    }
    move(pos);
    show();
}

void Popover::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (m_fadeMs > 0) {
        auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(m_fadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    Q_EMIT opened();
}

void Popover::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    Q_EMIT closed();
}

} // namespace duvuved
