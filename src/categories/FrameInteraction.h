#pragma once

#include "SelectionInteraction.h"

namespace duvuved {

// The mouse rules of a quadrat fitted to the frame's corners, as pure functions over the
// layer's state (whose `frame` is set): a press on a corner grabs it, inside the quadrilateral
// moves the whole of it, elsewhere does nothing. A dragged corner follows the pointer on the
// surface as long as the quadrilateral stays convex and not flat, and otherwise stops where it
// last was. `reach` is how near a corner a press grabs it (frameCornerReach).
SelectionEventResult frameMouseDown(const SelectionState &state, QPointF point, double reach,
                                    bool receivesMouse);
// Sets the hover cursor ("grab" over a corner, "grabbing" while one is dragged, "move" inside),
// then, while the drag operation is active, moves the corner or the whole quadrilateral.
SelectionEventResult frameMouseMove(const SelectionState &state, QPointF point, QSizeF surface,
                                    double reach, bool receivesMouse, bool dragActive);

} // namespace duvuved
