#pragma once

#include "SelectionState.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace duvuved {

// The mouse rules of the selection rectangle as pure functions: each takes the layer's state and
// a canvas-space pointer and answers with the new state, the cursor to show and whether the
// layer's drag operation starts or ends. The layer only maps the pointer, calls these and hands
// the changed fields to the SelectionProvider setters.
struct SelectionEventResult
{
    enum class Drag { Unchanged, Start, End };

    bool handled = false;
    SelectionState state;
    std::optional<QString> cursor; // none: leave the cursor as it is
    Drag drag = Drag::Unchanged;
};

// A press near an edge or corner starts a resize, inside the rectangle a move, anywhere else a
// new rectangle (which replaces the old one only once the pointer moves). Not handled when the
// layer does not receive the mouse or the rectangle is locked.
SelectionEventResult selectionMouseDown(const SelectionState &state, QPointF point,
                                        bool receivesMouse);

// Sets the hover cursor, then, while the drag operation is active, moves, resizes or draws the
// rectangle, always kept on a surface of `surface` size.
SelectionEventResult selectionMouseMove(const SelectionState &state, QPointF point, QSizeF surface,
                                        bool receivesMouse, bool dragActive);

// Ends any gesture.
SelectionEventResult selectionMouseUp(const SelectionState &state, bool receivesMouse);

} // namespace duvuved
