/*
 * Turns mouse presses and moves over a frame quadrilateral into a new SelectionState, returned
 * with a cursor and drag flag rather than changed in place. A press either grabs a corner, setting
 * frameCorner and isSelecting, or starts dragging the whole frame, setting isDragging. Later moves
 * act on whichever was set, updating the frame's corners and the selection's bounding box together
 * so both stay in step.
 */
#include "FrameInteraction.h"

#include "FrameGeometry.h"

namespace duvuved {

namespace {

QString frameHoverCursor(const SelectionState &state, QPointF point, double reach)
{
    // An ongoing drag decides the cursor before anything under the pointer.
    if (state.frameCorner)
        return QStringLiteral("grabbing");
    if (state.isDragging)
        return QStringLiteral("move");
    if (frameCornerAt(state.frame->corners, point, reach))
        return QStringLiteral("grab");
    if (frameContains(state.frame->corners, point))
        return QStringLiteral("move");
    return QStringLiteral("default");
}

} // namespace

SelectionEventResult frameMouseDown(const SelectionState &state, QPointF point, double reach,
                                    bool receivesMouse)
{
    // Start from an unhandled result carrying an unchanged copy of the state.
    SelectionEventResult result{false, state, std::nullopt, SelectionEventResult::Drag::Unchanged};
    if (!receivesMouse || state.isLocked || !state.frame)
        return result;
    SelectionState &next = result.state;
    // Clearing resizeMode keeps a rectangle resize from acting alongside the frame drag.
    next.resizeMode.reset();
    if (const std::optional<int> corner = frameCornerAt(state.frame->corners, point, reach)) {
        next.frameCorner = corner;
        next.isSelecting = true;
        result.cursor = QStringLiteral("grabbing");
    } else if (frameContains(state.frame->corners, point)) {
        next.isDragging = true;
    } else {
        return result;
    }
    // startPos is the base that the next move's delta is measured from.
    next.startPos = point;
    result.handled = true;
    result.drag = SelectionEventResult::Drag::Start;
    return result;
}

SelectionEventResult frameMouseMove(const SelectionState &state, QPointF point, QSizeF surface,
                                    double reach, bool receivesMouse, bool dragActive)
{
    SelectionEventResult result{false, state, std::nullopt, SelectionEventResult::Drag::Unchanged};
    if (!receivesMouse || !state.frame)
        return result;
    if (!state.isLocked)
        result.cursor = frameHoverCursor(state, point, reach);
    // A locked layer gets no cursor and no movement.
    if (!dragActive || state.isLocked)
        return result;
    SelectionState &next = result.state;
    if (state.frameCorner && state.isSelecting) {
        if (const std::optional<FrameCorners> moved =
                moveFrameCorner(state.frame->corners, *state.frameCorner, point, surface)) {
            next.frame->corners = *moved;
            next.selection = boundingArea(*moved);
        }
        result.handled = true;
    } else if (state.isDragging) {
        next.frame->corners = moveFrame(state.frame->corners, point - state.startPos, surface);
        next.selection = boundingArea(next.frame->corners);
        // Advancing startPos makes each delta incremental, so any shift cut off by the clamp is
        // lost rather than caught up later.
        next.startPos = point;
        result.handled = true;
    }
    return result;
}

} // namespace duvuved
