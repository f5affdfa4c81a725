/*
 * Implements a floating panel that lives as a child of its anchor's window; the widget is larger
 * than the painted paper by a shadow margin on each side, and panelRect gives the paper within it.
 * openBelow reparents, sizes and places it, then shows it. showEvent installs an application-wide
 * event filter and starts the optional fade, and hideEvent removes the filter, so it is active
 * only while the popover is shown. The filter hides the popover on Escape or on a press outside
 * the panel.
 */
#include "Popover.h"

#include "Elevation.h"
#include "Theme.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace duvuved {

namespace {
constexpr int kElevation = 8;
constexpr int kPadding = 16;
// The kit's outline of floating paper.
const QColor kBorder{0, 0, 0, 31};
} // namespace

Popover::Popover(QWidget *parent) : QWidget(parent), m_opacity(new QGraphicsOpacityEffect(this))
{
    // Layout margins cover the shadow room, the 1 px border and the inner padding, so the content
    // sits inside the painted panel.
    const int room = Elevation::shadowMargin(kElevation) + 1 + kPadding;
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(room, room, room, room);
    m_opacity->setOpacity(1.0);
    setGraphicsEffect(m_opacity);
    hide();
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

void Popover::setPanelMaximumWidth(int width)
{
    // The widget is wider than the panel by the shadow room on both sides.
    setMaximumWidth(width + 2 * Elevation::shadowMargin(kElevation));
}

QRect Popover::panelRect() const
{
    const int m = Elevation::shadowMargin(kElevation);
    return rect().adjusted(m, m, -m, -m);
}

void Popover::openBelow(QWidget *anchor, Qt::Alignment alignment)
{
    m_anchor = anchor;
    QWidget *window = anchor->window();
    // Reparenting to the window lets the popover sit above the window's other content and use
    // window coordinates.
    if (parentWidget() != window)
        setParent(window);
    adjustSize();
    const int m = Elevation::shadowMargin(kElevation);
    const QPoint below = anchor->mapTo(window, QPoint(0, anchor->height()));
    // Shifted up and left by the shadow margin so the panel itself, not its shadow, lines up with
    // the anchor's bottom-left corner.
    QPoint pos(below.x() - m, below.y() - m);
    if (alignment & Qt::AlignRight)
        pos.setX(below.x() + anchor->width() - width() + m);
    if (pos.y() + height() > window->height())
        pos.setY(anchor->mapTo(window, QPoint(0, 0)).y() - height() + m);
    // Keeps the panel within the window horizontally; when the popover is wider than the window,
    // the upper bound falls to -m and the panel's left edge sits at the window's left edge.
    pos.setX(std::clamp(pos.x(), -m, std::max(-m, window->width() - width() + m)));
    pos.setY(std::max(pos.y(), -m));
    move(pos);
    show();
    raise();
}

void Popover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(panelRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    Elevation::paintShadow(painter, panel, Theme::radius, kElevation);
    painter.setPen(kBorder);
    painter.setBrush(Theme::paper);
    painter.drawRoundedRect(panel, Theme::radius, Theme::radius);
}

void Popover::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Presses and Escape anywhere in the program are watched while open, to close it.
    if (!m_watching) {
        QCoreApplication::instance()->installEventFilter(this);
        m_watching = true;
    }
    if (m_fadeMs > 0) {
        auto *fade = new QPropertyAnimation(m_opacity, "opacity", this);
        fade->setDuration(m_fadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    Q_EMIT opened();
}

void Popover::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_watching) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_watching = false;
    }
    Q_EMIT closed();
}

bool Popover::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_watching || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        hide();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        // Presses inside the panel go on to their target untouched.
        if (panelRect().contains(mapFromGlobal(global)))
            return false;
        hide();
        // A press on the anchor only closes: the anchor would open the popover again.
        if (m_anchor && m_anchor->rect().contains(m_anchor->mapFromGlobal(global)))
            return true;
    }
    // Any other outside press closes the popover and still reaches the widget that was pressed.
    return QWidget::eventFilter(watched, event);
}

} // namespace duvuved
