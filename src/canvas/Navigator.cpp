/*
 * A floating panel made of a header with a drag handle and close button, and a bordered frame
 * holding the thumbnail. The zoom sets m_open, and the panel is shown only when it is open, there
 * is an image and it has a parent window. It filters its window's events, re-placing itself after
 * a resize and recentring on Escape, and the header's events, so it can be dragged. Its top-left
 * corner lives in m_position, in window pixels; moveTo sets it and moves the widget.
 */
#include "Navigator.h"

#include "ImageProvider.h"
#include "NavigatorThumbnail.h"
#include "ZoomProvider.h"
#include "base/Messages.h"
#include "base/widgets/Icons.h"
#include "base/widgets/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace duvuved {

namespace {

// The header bar and the bordered frame around the thumbnail paint themselves.
class NavigatorHeader : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Black at 5 % opacity, behind the header row.
        painter.setBrush(QColor(0, 0, 0, int(0.05 * 255)));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }
};

class ThumbnailFrame : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QColor(0, 0, 0, int(0.1 * 255)));
        painter.setBrush(Qt::NoBrush);
        // Inset by half a pixel so the 1 px pen lands on whole pixels inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

} // namespace

Navigator::Navigator(const Messages &messages, ImageProvider &image, ZoomProvider &zoom,
                     QWidget *parent)
    : QWidget(parent), m_messages(messages), m_image(image), m_zoom(zoom),
      m_header(new NavigatorHeader(this)), m_close(new QToolButton(m_header)), m_thumbnail(nullptr)
{
    setMinimumWidth(160);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);

    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(4, 4, 4, 4);
    auto *handle = new QLabel(m_header);
    // The pixmap is made at the widget's device pixel ratio so it stays sharp on dense screens.
    handle->setPixmap(Icons::pixmap(QStringLiteral("drag_indicator"), Theme::textDisabled, 18,
                                    devicePixelRatioF()));
    headerRow->addWidget(handle);
    headerRow->addStretch(1);
    m_close->setIcon(Icons::icon(QStringLiteral("close"), Theme::textSecondary, 18));
    m_close->setAutoRaise(true);
    headerRow->addWidget(m_close);
    m_header->setCursor(Qt::SizeAllCursor);
    // Movements without a button reach the header too: they end a drag whose release was lost.
    m_header->setMouseTracking(true);
    // The header's mouse events come to eventFilter, which turns them into panel drags.
    m_header->installEventFilter(this);
    column->addWidget(m_header);

    auto *frame = new ThumbnailFrame(this);
    m_frame = frame;
    auto *frameLayout = new QVBoxLayout(frame);
    // The 1 px margin leaves the frame's border line free of the thumbnail.
    frameLayout->setContentsMargins(1, 1, 1, 1);
    m_thumbnail = new NavigatorThumbnail(m_image, m_zoom, frame);
    frameLayout->addWidget(m_thumbnail);
    column->addWidget(frame, 0, Qt::AlignHCenter);

    connect(m_close, &QToolButton::clicked, this, [this] {
        m_open = false;
        updateShown();
    });
    connect(&m_zoom, &ZoomProvider::zoomLevelChanged, this, &Navigator::zoomChanged);
    connect(&m_image, &ImageProvider::imageChanged, this, &Navigator::updateShown);

    retranslate();
    // Applies the current zoom right away, which may open the panel and place it at its first
    // position.
    zoomChanged();
    attachToWindow(parent);
}

void Navigator::attachToWindow(QWidget *window)
{
    // The old window stops sending its resize and Escape events here.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // Qt hides a widget whose parent changes; updateShown below shows it again when it is wanted.
    if (window != parentWidget())
        setParent(window);
    if (window)
        window->installEventFilter(this);
    updateShown();
}

QSize Navigator::windowSize() const
{
    return parentWidget() ? parentWidget()->size() : QSize();
}

void Navigator::zoomChanged()
{
    // Strictly above: at exactly 1.2 the panel counts as not zoomed in.
    const bool zoomedIn = m_zoom.zoomLevel() > kShowAbove;
    // Opens only when it is closed, so a panel the user moved keeps its place while the zoom
    // changes.
    if (zoomedIn && !m_open) {
        m_open = true;
        if (m_position.isNull()) {
            const QSize area = windowSize();
            // First placement only: a 1000×800 window gives (800, 600), then lifted if it covers
            // the control.
            m_position = clearOfControl(QPoint(area.width() - 200, area.height() - 200));
        }
    }
    // While zoomed in the close button is hidden, so the panel cannot be closed.
    m_close->setVisible(!zoomedIn);
    updateShown();
}

void Navigator::updateShown()
{
    const bool wanted = m_open && m_image.hasImage() && parentWidget();
    if (wanted) {
        // A new photo gives the thumbnail another size: the frame around it asks again.
        m_frame->updateGeometry();
        // Resizes the panel to its layout after the frame asked again.
        adjustSize();
        move(m_position);
        show();
        // Stays above the window's other children.
        raise();
    } else {
        hide();
    }
}

void Navigator::keepClearOf(QWidget *other)
{
    m_clearOf = other;
}

QPoint Navigator::clearOfControl(QPoint position) const
{
    // With no control, a hidden one or no window, the position is kept as given.
    if (!m_clearOf || !m_clearOf->isVisible() || !parentWidget())
        return position;
    // The control's origin goes through global coordinates, so it need not be a direct child of
    // the window.
    const QRect control(parentWidget()->mapFromGlobal(m_clearOf->mapToGlobal(QPoint(0, 0))),
                        m_clearOf->size());
    // Before the first show the widget has no laid-out size, so the size hint stands in.
    const QRect panel(position, isVisible() ? size() : sizeHint());
    // Example: with the control's top at 700 and a panel 250 high, y becomes 442, and never less
    // than 5.
    if (!panel.intersects(control))
        return position;
    // Just above the control, as far down as the window allows.
    return QPoint(position.x(), std::max(5, control.top() - panel.height() - 8));
}

void Navigator::placeAfterResize()
{
    // Never placed, so there is nothing to keep inside.
    if (m_position.isNull())
        return;
    // A window made smaller keeps the whole navigator inside it, not only the part a drag keeps.
    const QSize area = windowSize();
    // Example: with a 600-wide window, a 200-wide panel and x = 500, x becomes 395. The max below
    // keeps it at least 5.
    const QPoint inside(std::min(m_position.x(), area.width() - width() - 5),
                        std::min(m_position.y(), area.height() - height() - 5));
    moveTo(clearOfControl(QPoint(std::max(5, inside.x()), std::max(5, inside.y()))));
}

QPoint Navigator::clampedToWindow(QPoint position) const
{
    // Inside the window: 5 px from the top and left, 100 px from the right and bottom.
    const QSize area = windowSize();
    // A drag can carry the corner to within 100 px of the right and bottom edges. The max keeps
    // clamp's upper bound at or above 5 in a tiny window.
    return QPoint(std::clamp(position.x(), 5, std::max(5, area.width() - 100)),
                  std::clamp(position.y(), 5, std::max(5, area.height() - 100)));
}

void Navigator::moveTo(QPoint position)
{
    m_position = position;
    move(m_position);
    // Repaints the thumbnail after the move.
    m_thumbnail->update();
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        // The controls inside the window take their places after the window itself.
        if (event->type() == QEvent::Resize && !m_position.isNull())
            QMetaObject::invokeMethod(this, &Navigator::placeAfterResize, Qt::QueuedConnection);
        // Escape brings the navigator back towards the middle of the window.
        if (event->type() == QEvent::KeyPress && !isHidden() &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            const QSize area = windowSize();
            // A 1000×800 window gives (400, 300); in small windows neither value goes under 50.
            moveTo(QPoint(std::max(50, (area.width() - 200) / 2),
                          std::max(50, (area.height() - 200) / 2)));
        }
        // The window still receives every event it was sent.
        return false;
    }
    if (watched != m_header)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragging = true;
            m_lastGlobal = mouse->globalPosition().toPoint();
            // The press is consumed, so the header does not act on it.
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_dragging)
            break;
        // A move with the left button no longer down means the release was lost; the drag ends
        // here.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            m_dragging = false;
            break;
        }
        const QPoint global = mouse->globalPosition().toPoint();
        // The pointer's global movement is added to the stored position, not to the widget's
        // current geometry.
        const QPoint moved = m_position + (global - m_lastGlobal);
        m_lastGlobal = global;
        moveTo(clampedToWindow(moved));
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The release ends the drag but is not consumed.
        m_dragging = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Navigator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // White at 95 % opacity with rounded corners, under the header and frame.
    painter.setBrush(QColor(255, 255, 255, int(0.95 * 255)));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}

void Navigator::retranslate()
{
    m_close->setToolTip(m_messages.text(QStringLiteral("navigator.close.tooltip")));
}

void Navigator::changeEvent(QEvent *event)
{
    // A language change refreshes the close button's tooltip.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
