#pragma once

#include "SelectionArea.h"
#include "base/geometry/FramePlane.h"

#include <QPointF>
#include <QSizeF>

#include <optional>

namespace duvuved {

// The least area, in square canvas units, a quadrilateral dragged onto the frame's corners may
// keep: as small as the smallest rectangle a resize leaves.
inline constexpr double kMinFrameArea = 100;
// How near a corner a press must be to grab it, in canvas units, and at least this many
// screen pixels when the view is zoomed out, so a corner stays easy to take at any zoom.
inline constexpr double kFrameCornerTolerance = 10;
inline constexpr double kFrameCornerScreenReach = 14;

// The corners of a rectangle in the frame's order: top-left, top-right, bottom-right,
// bottom-left.
FrameCorners cornersOf(const SelectionArea &area);
// The smallest rectangle holding the corners.
SelectionArea boundingArea(const FrameCorners &corners);

// How far from a corner a press still grabs it, for a view of `screenScale` widget pixels
// per canvas unit.
double frameCornerReach(double screenScale);
// The corner nearest `point` within `reach`, if any.
std::optional<int> frameCornerAt(const FrameCorners &corners, QPointF point, double reach);
// Inside the quadrilateral, its sides included.
bool frameContains(const FrameCorners &corners, QPointF point);

// The corners with corner `index` at `point` (kept on a surface of `surface` size); none when
// that would make the quadrilateral non-convex or degenerate, so a dragged corner stops at the
// last good position.
std::optional<FrameCorners> moveFrameCorner(const FrameCorners &corners, int index, QPointF point,
                                            QSizeF surface);
// The corners shifted by `delta`, the shift cut short where a corner would leave the surface.
FrameCorners moveFrame(const FrameCorners &corners, QPointF delta, QSizeF surface);

} // namespace duvuved
