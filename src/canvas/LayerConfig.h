#pragma once

namespace duvuved {

// What the mode and step allow one layer: to be drawn (and receive input) and to be
// offered the mouse.
struct LayerConfig
{
    bool enabled = false;
    int zIndex = 0;
    bool capturesMouse = false;

    bool operator==(const LayerConfig &) const = default;
};

} // namespace duvuved
