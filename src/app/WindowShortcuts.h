#pragma once

#include "base/widgets/WindowKeys.h"

#include <QObject>

#include <array>
#include <functional>

class QShortcut;
class QWidget;

namespace duvuved {

// The usual keys of the window (see WindowKeys) and what each does. Ctrl+Q closes the window,
// which asks about unsaved work as its own close button does. None acts while the keyboard
// focus is in a text field: there the key is typing.
class WindowShortcuts : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCommands = 5;

    explicit WindowShortcuts(QWidget *window);

    // What a command does; a command without one does nothing.
    void setAction(WindowCommand command, std::function<void()> action);
    QShortcut *shortcut(WindowCommand command) const { return m_shortcuts[index(command)]; }

private:
    static int index(WindowCommand command) { return int(command); }
    void run(WindowCommand command);

    QWidget *m_window;
    std::array<QShortcut *, kCommands> m_shortcuts{};
    std::array<std::function<void()>, kCommands> m_actions;
};

} // namespace duvuved
