#pragma once

#include "ResizeMode.h"
#include "SelectionArea.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace duvuved {

// How near an edge's line a point must be to grab it, in canvas units whatever the zoom.
inline constexpr double kSelectionEdgeTolerance = 10;
// The smallest width and height a resize leaves, before clamping to the surface.
inline constexpr double kMinSelectionSize = 10;
// Side of a resize handle in screen pixels.
inline constexpr double kSelectionHandleSize = 8;

// The side or corner of `area` near `point`. Only the distance to each edge's line counts, so a
// point far above the rectangle but level with its left edge still grabs that edge. Corners go
// before sides, left before right and top before bottom, so on a narrow rectangle the left and
// top edges win.
std::optional<ResizeMode> detectResizeMode(const SelectionArea &area, QPointF point);

// Borders included.
bool selectionContains(const SelectionArea &area, QPointF point);

// Drags the edges named by `mode` to `point`. A left or top edge always follows the pointer;
// pulled past the opposite edge, the size stays at the minimum and the rectangle travels with
// the pointer. Not clamped.
SelectionArea resizeSelection(const SelectionArea &area, ResizeMode mode, QPointF point);

// Keeps a rectangle on a surface of `surface` size. One pushed past the left or top border is
// moved back with its size unchanged; one past the right or bottom border is cut there. This may
// leave it smaller than the resize minimum.
SelectionArea clampSelection(const SelectionArea &area, QSizeF surface);

// The rectangle drawn from the press point to the pointer, any direction, no minimum size.
SelectionArea selectionFromCorners(QPointF start, QPointF point);
SelectionArea moveSelection(const SelectionArea &area, QPointF delta);

// The eight handles, squares of kSelectionHandleSize screen pixels (÷ `screenScale`, the view's
// widget pixels per canvas unit), centred on the corners (top-left, top-right, bottom-left,
// bottom-right) then the midpoints of the top, bottom, left and right edges.
QList<QRectF> resizeHandleRects(const SelectionArea &area, double screenScale);

// The four bands outside `area` that are darkened while it is unlocked (top, bottom, left,
// right), for a visible canvas of `visible` size (the surface size divided by the zoom).
QList<QRectF> darkeningBands(const SelectionArea &area, QSizeF visible);

} // namespace duvuved
