/*
 * Pure geometry of the axis-aligned selection in canvas units. It covers hit-testing the edges and
 * the inside, resizing, moving, clamping to the surface, building a rectangle from two corners,
 * and the shapes drawn around it (handles and darkening bands). No function keeps state.
 * SelectionInteraction chains them, clamping after each move, resize or draw.
 */
#include "SelectionGeometry.h"

#include <algorithm>
#include <cmath>

namespace duvuved {

std::optional<ResizeMode> detectResizeMode(const SelectionArea &area, QPointF point)
{
    // The tests are strict and symmetric: with the left edge at x 100 and tolerance 10, pointer x
    // strictly between 90 and 110 grabs it.
    const bool left = std::abs(point.x() - area.x) < kSelectionEdgeTolerance;
    const bool right = std::abs(point.x() - area.right()) < kSelectionEdgeTolerance;
    const bool top = std::abs(point.y() - area.y) < kSelectionEdgeTolerance;
    const bool bottom = std::abs(point.y() - area.bottom()) < kSelectionEdgeTolerance;
    if (left && top)
        return ResizeMode::NorthWest;
    if (right && top)
        return ResizeMode::NorthEast;
    if (left && bottom)
        return ResizeMode::SouthWest;
    if (right && bottom)
        return ResizeMode::SouthEast;
    if (left)
        return ResizeMode::West;
    if (right)
        return ResizeMode::East;
    if (top)
        return ResizeMode::North;
    if (bottom)
        return ResizeMode::South;
    return std::nullopt;
}

bool selectionContains(const SelectionArea &area, QPointF point)
{
    return point.x() >= area.x && point.x() <= area.right() && point.y() >= area.y &&
           point.y() <= area.bottom();
}

SelectionArea resizeSelection(const SelectionArea &area, ResizeMode mode, QPointF point)
{
    const double px = point.x();
    const double py = point.y();
    SelectionArea result = area;
    // The lambdas read the untouched `area`, not `result`, so the two drags of a corner mode never
    // see each other's changes.
    const auto dragLeft = [&] {
        result.x = px;
        // Example for West with x 100 and width 50 (right 150): a pointer at 170 gives x 170 and
        // width max(10, 150 − 170) = 10.
        result.width = std::max(kMinSelectionSize, area.right() - px);
    };
    // Right and bottom drags keep x or y fixed: with x 100, a pointer at 95 gives width 10, so the
    // rectangle stays at 100..110 instead of flipping.
    const auto dragRight = [&] { result.width = std::max(kMinSelectionSize, px - area.x); };
    const auto dragTop = [&] {
        result.y = py;
        result.height = std::max(kMinSelectionSize, area.bottom() - py);
    };
    const auto dragBottom = [&] { result.height = std::max(kMinSelectionSize, py - area.y); };
    switch (mode) {
    case ResizeMode::East:
        dragRight();
        break;
    case ResizeMode::South:
        dragBottom();
        break;
    case ResizeMode::West:
        dragLeft();
        break;
    case ResizeMode::North:
        dragTop();
        break;
    case ResizeMode::SouthEast:
        dragRight();
        dragBottom();
        break;
    case ResizeMode::SouthWest:
        dragLeft();
        dragBottom();
        break;
    case ResizeMode::NorthEast:
        dragRight();
        dragTop();
        break;
    case ResizeMode::NorthWest:
        dragLeft();
        dragTop();
        break;
    }
    return result;
}

SelectionArea clampSelection(const SelectionArea &area, QSizeF surface)
{
    SelectionArea result;
    // The origin is clamped into the surface first, then the size is cut to the room left. On a
    // 200-wide surface, x −30 with width 50 becomes x 0 with width 50. x 180 with width 50 becomes
    // x 180 with width 20.
    result.x = std::max(0.0, std::min(area.x, surface.width()));
    result.y = std::max(0.0, std::min(area.y, surface.height()));
    result.width = std::max(0.0, std::min(area.width, surface.width() - result.x));
    result.height = std::max(0.0, std::min(area.height, surface.height() - result.y));
    return result;
}

SelectionArea selectionFromCorners(QPointF start, QPointF point)
{
    // The minima and absolute differences let the drag run any way: from (50, 50) to (20, 80)
    // gives x 20, y 50, width 30, height 30.
    return {std::min(start.x(), point.x()), std::min(start.y(), point.y()),
            std::abs(point.x() - start.x()), std::abs(point.y() - start.y())};
}

SelectionArea moveSelection(const SelectionArea &area, QPointF delta)
{
    return {area.x + delta.x(), area.y + delta.y(), area.width, area.height};
}

QList<QRectF> resizeHandleRects(const SelectionArea &area, double screenScale)
{
    // Dividing by the screen scale keeps the handle at 8 screen pixels at any zoom: at scale 2
    // each handle is 4 canvas units across.
    const double side = kSelectionHandleSize / screenScale;
    const double midX = area.x + area.width / 2;
    const double midY = area.y + area.height / 2;
    const QPointF centres[] = {
        {area.x, area.y},        {area.right(), area.y},
        {area.x, area.bottom()}, {area.right(), area.bottom()},
        {midX, area.y},          {midX, area.bottom()},
        {area.x, midY},          {area.right(), midY},
    };
    QList<QRectF> handles;
    for (const QPointF &centre : centres)
        handles.append(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
    return handles;
}

QList<QRectF> darkeningBands(const SelectionArea &area, QSizeF visible)
{
    const double w = visible.width();
    const double h = visible.height();
    // The top and bottom bands span the full visible width, while the side bands span only the
    // selection's height, so the four bands do not overlap. A band can have zero or negative size
    // when the selection touches or passes the visible edge. SelectionLayer skips those bands.
    return {
        QRectF(0, 0, w, area.y),
        QRectF(0, area.bottom(), w, h - area.bottom()),
        QRectF(0, area.y, area.x, area.height),
        QRectF(area.right(), area.y, w - area.right(), area.height),
    };
}

} // namespace duvuved
