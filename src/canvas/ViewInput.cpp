/*
 * Turns wheel, pinch and mouse events into zoom and pan changes on the zoom provider, converting
 * widget distances with the mapping fetched fresh for each event. Pan state is the held button and
 * the last pointer position. press starts a pan, move applies each step, and release, or a move
 * with the button gone, ends it. The space bar flags are kept apart so that spaceReleased can tell
 * a pan from a plain key press, and every change to either emits cursorChanged.
 */
#include "ViewInput.h"

#include "ImageProvider.h"
#include "ZoomProvider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <cmath>

namespace duvuved {

ViewInput::ViewInput(ZoomProvider &zoom, const ImageProvider &image,
                     std::function<SurfaceMapping()> mapping, QObject *parent)
    : QObject(parent), m_zoom(zoom), m_image(image), m_mapping(std::move(mapping))
{
}

bool ViewInput::wheel(const QWheelEvent &event)
{
    if (!m_image.hasImage())
        return false;
    const QPoint angle = event.angleDelta();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Cmd arrives as Control on macOS; the Meta flag covers a Command key reported as such.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) {
        const int notches = angle.y() != 0 ? angle.y() : angle.x();
        // Wheel angles come in eighths of a degree, 120 per notch. Two notches up give 1.2² =
        // 1.44; one notch down gives 1/1.2.
        if (notches != 0)
            zoomAt(event.position(), std::pow(kZoomPerNotch, notches / 120.0));
        return true;
    }
    const SurfaceMapping mapping = m_mapping();
    const double scale = mapping.scale();
    // With no usable mapping the scroll is dropped, but the event is still taken so no layer sees
    // it.
    if (!(scale > 0))
        return true;
    // A touchpad tells the pixels it moved; a wheel its notches, each some lines.
    QPointF widgetDelta =
        event.pixelDelta().isNull()
            ? QPointF(angle) / 120.0 * (QApplication::wheelScrollLines() * kPixelsPerLine)
            : QPointF(event.pixelDelta());
    // Shift turns the wheel sideways, where the platform has not done so already.
    if (modifiers & Qt::ShiftModifier)
        widgetDelta = QPointF(widgetDelta.y() != 0 ? widgetDelta.y() : widgetDelta.x(), 0);
    // Dividing by the display scale turns widget pixels into surface pixels: at scale 0.5, 30
    // widget pixels become 60.
    m_zoom.scrollBy(widgetDelta / scale, mapping.surfaceSize);
    return true;
}

bool ViewInput::pinch(const QNativeGestureEvent &event)
{
    if (!m_image.hasImage() || event.gestureType() != Qt::ZoomNativeGesture)
        return false;
    // A gesture value of 0.1 gives a factor of 1.1. Values of −1 or below give a factor that
    // zoomAt drops.
    zoomAt(event.position(), 1.0 + event.value());
    return true;
}

void ViewInput::zoomAt(QPointF widgetPoint, double factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const QPointF surfacePoint = m_mapping().mapToSurface(widgetPoint);
    m_zoom.zoomAbout(m_zoom.zoomLevel() * factor, surfacePoint);
}

bool ViewInput::press(const QMouseEvent &event)
{
    if (isPanning())
        return true; // a second button during a pan does nothing
    if (!m_image.hasImage())
        return false;
    if (event.button() == Qt::MiddleButton) {
        startPan(Qt::MiddleButton, event.position());
        return true;
    }
    if (event.button() == Qt::LeftButton && m_spaceHeld) {
        m_spacePanned = true;
        startPan(Qt::LeftButton, event.position());
        return true;
    }
    return false;
}

bool ViewInput::move(const QMouseEvent &event)
{
    if (!isPanning())
        return false;
    // A release lost on the way (the pointer let go outside the window) ends the pan.
    if (!(event.buttons() & m_panButton)) {
        endPan();
        return false;
    }
    const double scale = m_mapping().scale();
    const QPointF point = event.position();
    if (scale > 0)
        m_zoom.setPanOffset(m_zoom.panOffset() + (point - m_lastPanPoint) / scale);
    m_lastPanPoint = point;
    return true;
}

bool ViewInput::release(const QMouseEvent &event)
{
    // A release of any other button leaves the pan running and goes on to the layers.
    if (!isPanning() || event.button() != m_panButton)
        return false;
    endPan();
    return true;
}

void ViewInput::startPan(Qt::MouseButton button, QPointF widgetPoint)
{
    m_panButton = button;
    m_lastPanPoint = widgetPoint;
    Q_EMIT cursorChanged();
}

void ViewInput::endPan()
{
    m_panButton = Qt::NoButton;
    Q_EMIT cursorChanged();
}

void ViewInput::spacePressed()
{
    // A repeated press while the key is held returns early, so a pan already made with it is not
    // forgotten.
    if (m_spaceHeld)
        return;
    m_spaceHeld = true;
    m_spacePanned = false;
    Q_EMIT cursorChanged();
}

bool ViewInput::spaceReleased()
{
    const bool panned = m_spacePanned;
    m_spaceHeld = false;
    m_spacePanned = false;
    Q_EMIT cursorChanged();
    return panned;
}

void ViewInput::cancelSpace()
{
    if (!m_spaceHeld)
        return;
    m_spaceHeld = false;
    m_spacePanned = false;
    Q_EMIT cursorChanged();
}

std::optional<Qt::CursorShape> ViewInput::cursor() const
{
    if (isPanning())
        return Qt::ClosedHandCursor;
    if (m_spaceHeld && m_image.hasImage())
        return Qt::OpenHandCursor;
    return std::nullopt;
}

} // namespace duvuved
