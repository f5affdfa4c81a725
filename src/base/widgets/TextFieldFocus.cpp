/*
 * Decides by Qt widget type whether a widget takes typed text, and applies that test to a window's
 * focus widget.
 */
#include "TextFieldFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace duvuved {

bool textFieldHasFocus(const QWidget *window)
{
    return window && isTextField(window->focusWidget());
}

bool isTextField(const QWidget *widget)
{
    if (!widget)
        return false;
    // Line edits and spin boxes count even when read-only, unlike text areas. A combo box counts
    // only when it is editable.
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return false;
}

} // namespace duvuved
