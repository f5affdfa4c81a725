/*
 * Turns Ctrl or Cmd with plus, equals, minus or zero, pressed anywhere in the window, into zoom
 * steps on the shared ZoomProvider. The constructor parents the object to the window and installs
 * it as that window's event filter. eventFilter classifies each key press and shortcut override
 * with zoomKeyOf. It lets the event through when it is no zoom key or a text field has focus, and
 * otherwise claims it. Only the key press changes the zoom; the override is just accepted.
 */
#include "ZoomKeys.h"

#include "ZoomProvider.h"
#include "base/widgets/TextFieldFocus.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace duvuved {

namespace {

enum class ZoomKey { None, In, Out, Reset };

ZoomKey zoomKeyOf(const QKeyEvent &event)
{
    // Cmd arrives as Control on macOS; the Meta flag covers a Command key reported as such.
    if (!(event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return ZoomKey::None;
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return ZoomKey::In;
    case Qt::Key_Minus:
        return ZoomKey::Out;
    case Qt::Key_0:
        return ZoomKey::Reset;
    default:
        return ZoomKey::None;
    }
}

} // namespace

ZoomKeys::ZoomKeys(ZoomProvider &zoom, QWidget *window)
    : QObject(window), m_zoom(zoom), m_window(window)
{
    // With a null window no filter is installed, so no key ever reaches this object.
    if (m_window)
        m_window->installEventFilter(this);
}

bool ZoomKeys::eventFilter(QObject *watched, QEvent *event)
{
    const bool isKey = event->type() == QEvent::KeyPress;
    // Accepting the shortcut override keeps menus and shortcuts from taking these keys first.
    const bool isOverride = event->type() == QEvent::ShortcutOverride;
    if (!isKey && !isOverride)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const ZoomKey which = zoomKeyOf(*key);
    if (which == ZoomKey::None || textFieldHasFocus(m_window))
        return QObject::eventFilter(watched, event);
    event->accept();
    // The override is only claimed here, which lets Qt go on to send the matching KeyPress that
    // does the work.
    if (isOverride)
        return true;
    switch (which) {
    case ZoomKey::In:
        // From 4.95 this gives min(5.05, 5) = 5, so repeated presses stop at the limit.
        m_zoom.setZoomLevel(std::min(m_zoom.zoomLevel() + 0.1, ZoomProvider::kMaxZoom));
        break;
    case ZoomKey::Out:
        m_zoom.setZoomLevel(std::max(m_zoom.zoomLevel() - 0.1, ZoomProvider::kMinZoom));
        break;
    case ZoomKey::Reset:
        m_zoom.resetZoom();
        break;
    case ZoomKey::None:
        break;
    }
    return true;
}

} // namespace duvuved
