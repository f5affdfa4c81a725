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

    void end() override
    {
        resizeMode.reset();
        LayerGesture::end();
    }
};

} // namespace duvuved
