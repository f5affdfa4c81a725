#pragma once

#include "Theme.h"

class QColor;
class QLabel;
class QWidget;

namespace duvuved {

// A word-wrapping plain-text label in the size, colour and weight of a text role.
QLabel *makeLabel(Theme::TextRole role, QWidget *parent);
// Gives a label another text colour, keeping its size and weight.
void setLabelColor(QLabel *label, const QColor &color);

} // namespace duvuved
