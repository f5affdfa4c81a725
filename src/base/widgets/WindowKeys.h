#pragma once

#include <QKeySequence>
#include <QString>

namespace duvuved {

// The usual keys of the main window, where the platform names a standard key for the action
// that key: Ctrl+O opens a photo, Ctrl+S saves, Ctrl+E exports for R, Ctrl+Q quits and F1 opens
// the help. Tooltips name them as the platform writes them.
enum class WindowCommand { Open, Save, ExportR, Quit, Help };

QKeySequence windowKey(WindowCommand command);
QString windowKeyText(WindowCommand command);

} // namespace duvuved
