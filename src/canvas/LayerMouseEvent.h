#pragma once

namespace duvuved {

// A mouse event as layers see it: the position in window pixels and the pressed buttons as a
// bit set (1 = primary, 2 = secondary, 4 = middle).
struct LayerMouseEvent
{
    double clientX = 0.0;
    double clientY = 0.0;
    int buttons = 0;
    bool shiftKey = false;
    bool altKey = false;
    bool ctrlKey = false;

    bool operator==(const LayerMouseEvent &) const = default;
};

} // namespace duvuved
