#pragma once

#include "RoundButton.h"

namespace duvuved {

// The round floating button at the bottom-right of the main window that opens the management
// dialog of the current analysis mode (categories or species). It only reports the click.
class ManagementButton : public RoundButton
{
    Q_OBJECT
public:
    // Distance of the button from the window's bottom and right edges.
    static constexpr int cornerMargin = 20;

    explicit ManagementButton(QWidget *parent = nullptr);

    // Floats the button at the bottom-right of `window`, above all its other content.
    void floatInWindow(QWidget *window);
};

} // namespace duvuved
