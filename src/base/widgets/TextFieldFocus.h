#pragma once

class QWidget;

namespace duvuved {

// Whether the keyboard focus of `window` is in a text field, where keys are typing and the
// canvas and zoom shortcuts stay out of the way.
bool textFieldHasFocus(const QWidget *window);
// Whether `widget` is a text field: a line edit, a spin box, an editable text area or drop-down.
bool isTextField(const QWidget *widget);

} // namespace duvuved
