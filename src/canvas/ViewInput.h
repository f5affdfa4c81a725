#pragma once

#include "SurfaceMapping.h"

#include <QObject>
#include <QPointF>
#include <Qt>

#include <functional>
#include <optional>

class QMouseEvent;
class QNativeGestureEvent;
class QWheelEvent;

namespace duvuved {

class ImageProvider;
class ZoomProvider;

// The view gestures of the canvas, which come before the layers: Ctrl+wheel and a touchpad
// pinch zoom about the pointer, keeping the photo point under it still; the wheel scrolls up
// and down and Shift+wheel sideways; a drag with the middle button, or with the left one while
// the space bar is held, pans, the photo moving exactly with the pointer. They only change the
// view: a layer's gesture in progress (a block of cells, a half-drawn outline, an open edit)
// stays open through them. Nothing happens without a photo.
class ViewInput : public QObject
{
    Q_OBJECT
public:
    // Each wheel notch with Ctrl multiplies the zoom by this, or divides it.
    static constexpr double kZoomPerNotch = 1.2;
    // A wheel notch without Ctrl scrolls this many widget pixels per line it stands for.
    static constexpr double kPixelsPerLine = 20.0;

    // `mapping` gives the canvas's surface ↔ widget mapping of the moment.
    ViewInput(ZoomProvider &zoom, const ImageProvider &image,
              std::function<SurfaceMapping()> mapping, QObject *parent = nullptr);

    // Each returns whether it took the event; an event taken goes to no layer.
    bool wheel(const QWheelEvent &event);
    bool pinch(const QNativeGestureEvent &event);
    bool press(const QMouseEvent &event);
    bool move(const QMouseEvent &event);
    bool release(const QMouseEvent &event);

    // The space bar held over the canvas makes the next left drag a pan. spaceReleased says
    // whether the key served for panning; if not, it was a plain press of the space bar.
    void spacePressed();
    bool spaceReleased();
    // Forgets the space bar, whose release will not come (the window lost the keyboard).
    void cancelSpace();
    bool isSpaceHeld() const { return m_spaceHeld; }
    bool isPanning() const { return m_panButton != Qt::NoButton; }

    // The pointer shape the view asks for over the canvas (an open hand while the space bar is
    // held, a closed one while panning); none when the layers decide.
    std::optional<Qt::CursorShape> cursor() const;

Q_SIGNALS:
    void cursorChanged();

private:
    void zoomAt(QPointF widgetPoint, double factor);
    void startPan(Qt::MouseButton button, QPointF widgetPoint);
    void endPan();

    ZoomProvider &m_zoom;
    const ImageProvider &m_image;
    std::function<SurfaceMapping()> m_mapping;
    Qt::MouseButton m_panButton = Qt::NoButton;
    QPointF m_lastPanPoint;
    bool m_spaceHeld = false;
    bool m_spacePanned = false;
};

} // namespace duvuved
