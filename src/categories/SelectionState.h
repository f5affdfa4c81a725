#pragma once

#include "ResizeMode.h"
#include "SelectionArea.h"

#include <QPointF>

#include <optional>

namespace duvuved {

// What the selection layer works on: its copy of the five SelectionProvider fields, and the
// side or corner being dragged, which only the layer's gesture knows and which is never saved.
struct SelectionState
{
    std::optional<SelectionArea> selection;
    bool isLocked = false;
    bool isDragging = false;
    bool isSelecting = false;
    QPointF startPos;
    std::optional<ResizeMode> resizeMode;

    bool operator==(const SelectionState &) const = default;
};

} // namespace duvuved
