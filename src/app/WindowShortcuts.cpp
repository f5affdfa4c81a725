/*
 * Creates one non-repeating, window-wide QShortcut per command. On activation it runs the action
 * stored for that command, unless a text field of the window holds the focus.
 */
#include "WindowShortcuts.h"

#include "base/widgets/TextFieldFocus.h"

#include <QShortcut>
#include <QWidget>

namespace duvuved {

WindowShortcuts::WindowShortcuts(QWidget *window) : QObject(window), m_window(window)
{
    for (int i = 0; i < kCommands; ++i) {
        // Commands are taken as the consecutive values 0 to kCommands - 1, the same numbers
        // index() uses for both arrays.
        const auto command = WindowCommand(i);
        auto *shortcut = new QShortcut(windowKey(command), window);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this, command] { run(command); });
        m_shortcuts[i] = shortcut;
    }
}

void WindowShortcuts::setAction(WindowCommand command, std::function<void()> action)
{
    m_actions[index(command)] = std::move(action);
}

void WindowShortcuts::run(WindowCommand command)
{
    if (textFieldHasFocus(m_window))
        return;
    if (const std::function<void()> &action = m_actions[index(command)])
        action();
}

} // namespace duvuved
