#include "UndoKeys.h"

#include "base/HistoryTarget.h"
#include "base/widgets/TextFieldFocus.h"

#include <QKeyEvent>
#include <QWidget>

namespace duvuved {

UndoKeys::UndoKeys(HistoryTarget &history, QWidget *window)
    : QObject(window), m_history(history), m_window(window)
{
    if (m_window)
        m_window->installEventFilter(this);
}

UndoKeys::Action UndoKeys::actionOf(const QKeyEvent &event)
{
    // Cmd arrives as Control on macOS; the Meta flag covers a Command key reported as such.
    // Caps Lock or Shift give the same key code, so letters match in either case.
    if (!(event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return Action::None;
    switch (event.key()) {
    case Qt::Key_Z:
        return event.modifiers() & Qt::ShiftModifier ? Action::Redo : Action::Undo;
    case Qt::Key_Y:
        return Action::Redo;
    default:
        return Action::None;
    }
}

bool UndoKeys::eventFilter(QObject *watched, QEvent *event)
{
    const bool isKey = event->type() == QEvent::KeyPress;
    // Accepting the shortcut override keeps menus and shortcuts from taking these keys first.
    const bool isOverride = event->type() == QEvent::ShortcutOverride;
    if (!isKey && !isOverride)
        return QObject::eventFilter(watched, event);
    const Action action = actionOf(*static_cast<QKeyEvent *>(event));
    if (action == Action::None || textFieldHasFocus(m_window))
        return QObject::eventFilter(watched, event);
    event->accept();
    if (isOverride)
        return true;
    // The history is the one of the mode in force at this very press.
    if (action == Action::Undo && m_history.canUndo())
        m_history.undo();
    else if (action == Action::Redo && m_history.canRedo())
        m_history.redo();
    return true;
}

} // namespace duvuved
