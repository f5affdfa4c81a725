#include "WindowKeys.h"

#include <QList>

namespace duvuved {

namespace {

// The platform's first key for a standard action, or `fallback` where it has none (Windows
// names no key for quitting).
QKeySequence standardKey(QKeySequence::StandardKey key, const QKeySequence &fallback)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? fallback : keys.first();
}

} // namespace

QKeySequence windowKey(WindowCommand command)
{
    switch (command) {
    case WindowCommand::Open:
        return standardKey(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    case WindowCommand::Save:
        return standardKey(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S));
    case WindowCommand::ExportR:
        return QKeySequence(Qt::CTRL | Qt::Key_E);
    case WindowCommand::Quit:
        return standardKey(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    case WindowCommand::Help:
        return standardKey(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1));
    }
    return {};
}

QString windowKeyText(WindowCommand command)
{
    return windowKey(command).toString(QKeySequence::NativeText);
}

} // namespace duvuved
