#pragma once

#include "QuadratFrame.h"
#include "ResizeMode.h"
#include "SelectionArea.h"

#include <QPointF>

#include <optional>

namespace duvuved {

// What the selection layer works on: its copy of the SelectionProvider fields (the rectangle,
// the frame's corners when fitted to them, the lock and the gesture's flags and start), and the
// side or corner being dragged, which only the layer's gesture knows and which is never saved.
struct SelectionState
{
    std::optional<SelectionArea> selection;
    bool isLocked = false;
    bool isDragging = false;
    bool isSelecting = false;
    QPointF startPos;
    std::optional<ResizeMode> resizeMode;
    std::optional<QuadratFrame> frame;
    // The frame's corner being dragged, as the gesture knows it.
    std::optional<int> frameCorner;

    bool operator==(const SelectionState &) const = default;
};

} // namespace duvuved
