/*
 * Implements the rectangle's press, move and release rules as functions from one SelectionState to
 * the next. Each function starts from a copy of the incoming state, marked unhandled, with no
 * cursor and no drag change, so an early return hands the state back untouched. A press chooses
 * between resize, move and draw, and later moves follow that choice. A release clears the
 * dragging, selecting, resize and frame-corner state.
 */
#include "SelectionInteraction.h"

#include "SelectionGeometry.h"

namespace duvuved {

namespace {

QString hoverCursor(const SelectionState &state, QPointF point)
{
    // While a move or draw is under way, or with no rectangle yet, the hover cursor is always
    // crosshair.
    if (!state.isDragging && !state.isSelecting && state.selection) {
        if (const std::optional<ResizeMode> mode = detectResizeMode(*state.selection, point))
            return toString(*mode);
        if (selectionContains(*state.selection, point))
            return QStringLiteral("move");
    }
    return QStringLiteral("crosshair");
}

} // namespace

SelectionEventResult selectionMouseDown(const SelectionState &state, QPointF point,
                                        bool receivesMouse)
{
    SelectionEventResult result{false, state, std::nullopt, SelectionEventResult::Drag::Unchanged};
    if (!receivesMouse || state.isLocked)
        return result;
    SelectionState &next = result.state;
    next.startPos = point;
    // The last resize mode is cleared, so a press inside or away from the rectangle never resumes
    // an earlier resize.
    next.resizeMode = std::nullopt;
    if (state.selection) {
        if (const std::optional<ResizeMode> mode = detectResizeMode(*state.selection, point)) {
            next.resizeMode = mode;
            // A resize runs under isSelecting with resizeMode set, and selectionMouseMove tells it
            // apart from drawing only by that mode.
            next.isSelecting = true;
        } else if (selectionContains(*state.selection, point)) {
            next.isDragging = true;
        } else {
            next.isSelecting = true;
        }
    } else {
        next.isSelecting = true;
    }
    result.handled = true;
    result.drag = SelectionEventResult::Drag::Start;
    return result;
}

SelectionEventResult selectionMouseMove(const SelectionState &state, QPointF point, QSizeF surface,
                                        bool receivesMouse, bool dragActive)
{
    SelectionEventResult result{false, state, std::nullopt, SelectionEventResult::Drag::Unchanged};
    if (!receivesMouse)
        return result;
    if (!state.isLocked)
        result.cursor = hoverCursor(state, point);
    if (!dragActive)
        return result;
    SelectionState &next = result.state;
    if (state.isDragging && state.selection) {
        // startPos follows the pointer after each step, so each move shifts by the distance since
        // the previous event. It follows even when clamping held the rectangle at a border, so
        // pulling back moves the rectangle at once.
        next.selection =
            clampSelection(moveSelection(*state.selection, point - state.startPos), surface);
        next.startPos = point;
        result.handled = true;
    } else if (state.isSelecting) {
        next.selection =
            state.resizeMode && state.selection
                ? clampSelection(resizeSelection(*state.selection, *state.resizeMode, point),
                                 surface)
                : clampSelection(selectionFromCorners(state.startPos, point), surface);
        result.handled = true;
    }
    return result;
}

SelectionEventResult selectionMouseUp(const SelectionState &state, bool receivesMouse)
{
    SelectionEventResult result{false, state, std::nullopt, SelectionEventResult::Drag::Unchanged};
    if (!receivesMouse)
        return result;
    result.state.isDragging = false;
    result.state.isSelecting = false;
    result.state.resizeMode = std::nullopt;
    result.state.frameCorner = std::nullopt;
    result.handled = true;
    result.drag = SelectionEventResult::Drag::End;
    // A locked rectangle gets the default arrow, and an unlocked one gets the drawing crosshair.
    result.cursor = state.isLocked ? QStringLiteral("default") : QStringLiteral("crosshair");
    return result;
}

} // namespace duvuved
