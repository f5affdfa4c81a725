/*
 * A round button with the tune glyph, floated at a window's bottom-right corner.
 */
#include "ManagementButton.h"

namespace duvuved {

ManagementButton::ManagementButton(QWidget *parent) : RoundButton(QStringLiteral("tune"), parent) {}

void ManagementButton::floatInWindow(QWidget *window)
{
    floatAt(window, Qt::BottomRightCorner, cornerMargin);
}

} // namespace duvuved
