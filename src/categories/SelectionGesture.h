#pragma once

#include "ResizeMode.h"
#include "canvas/LayerGesture.h"

#include <optional>

namespace duvuved {

// The selection layer's gesture in progress, kept by its feed across rebuilt layer sets: the
// drag and the side or corner grabbed, which only the layer knows and which is never saved.
// The point the gesture started from and its flags are the SelectionProvider's.
class SelectionGesture : public LayerGesture
{
public:
    std::optional<ResizeMode> resizeMode;
    // The frame's corner being dragged (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left).
    std::optional<int> frameCorner;

    void end() override
    {
        resizeMode.reset();
        frameCorner.reset();
        LayerGesture::end();
    }
};

} // namespace duvuved
