/*
 * Geometry for a four-cornered frame on a bounded surface: turning a rectangle into corners and
 * corners back into their bounding box, testing where a press lands, and moving one corner or the
 * whole frame. Corners are kept in cornersOf's order, and frameContains joins each corner to the
 * next, so that order must hold. frameCornerReach supplies the reach that frameCornerAt compares
 * distances against.
 */
#include "FrameGeometry.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace duvuved {

FrameCorners cornersOf(const SelectionArea &area)
{
    return {QPointF(area.x, area.y), QPointF(area.right(), area.y),
            QPointF(area.right(), area.bottom()), QPointF(area.x, area.bottom())};
}

SelectionArea boundingArea(const FrameCorners &corners)
{
    // Seeding the extremes from corner 0 needs no sentinel values; e.g. corners (10,5), (30,8),
    // (28,20), (12,18) give x 10, y 5, width 20, height 15.
    double left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF &corner : corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    return {left, top, right - left, bottom - top};
}

double frameCornerReach(double screenScale)
{
    // The negated test also sends NaN to the floor value.
    if (!(screenScale > 0))
        return kFrameCornerTolerance;
    // At scale 0.5 this is 14 / 0.5 = 28 canvas units; at scale 2 it is 7, so the floor of 10
    // wins.
    return std::max(kFrameCornerTolerance, kFrameCornerScreenReach / screenScale);
}

std::optional<int> frameCornerAt(const FrameCorners &corners, QPointF point, double reach)
{
    std::optional<int> nearest;
    // Starting at `reach` grabs a corner exactly at that distance, and with `<=` a later corner at
    // equal distance wins the tie.
    double best = reach;
    for (int i = 0; i < 4; ++i) {
        const double distance = QLineF(corners[std::size_t(i)], point).length();
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

bool frameContains(const FrameCorners &corners, QPointF point)
{
    const QPolygonF polygon{corners[0], corners[1], corners[2], corners[3]};
    if (polygon.containsPoint(point, Qt::OddEvenFill))
        return true;
    // Points on the outline are also accepted by projecting them onto each side.
    for (int i = 0; i < 4; ++i) {
        const QLineF side(corners[std::size_t(i)], corners[std::size_t((i + 1) % 4)]);
        const QPointF along = side.p2() - side.p1();
        const double length2 = QPointF::dotProduct(along, along);
        // Two coincident corners make a side of zero length, which would divide by zero.
        if (length2 <= 0)
            continue;
        const double t =
            std::clamp(QPointF::dotProduct(point - side.p1(), along) / length2, 0.0, 1.0);
        if (QLineF(side.p1() + t * along, point).length() < 1e-9)
            return true;
    }
    return false;
}

std::optional<FrameCorners> moveFrameCorner(const FrameCorners &corners, int index, QPointF point,
                                            QSizeF surface)
{
    if (index < 0 || index > 3)
        return std::nullopt;
    FrameCorners moved = corners;
    // Only the moved corner is clamped to the surface.
    moved[std::size_t(index)] = QPointF(std::clamp(point.x(), 0.0, surface.width()),
                                        std::clamp(point.y(), 0.0, surface.height()));
    if (!isUsableFrame(moved, kMinFrameArea))
        return std::nullopt;
    return moved;
}

FrameCorners moveFrame(const FrameCorners &corners, QPointF delta, QSizeF surface)
{
    const SelectionArea box = boundingArea(corners);
    // The shift that keeps the whole quadrilateral on the surface.
    const double dx =
        std::clamp(delta.x(), std::min(0.0, -box.x), std::max(0.0, surface.width() - box.right()));
    const double dy = std::clamp(delta.y(), std::min(0.0, -box.y),
                                 std::max(0.0, surface.height() - box.bottom()));
    FrameCorners moved = corners;
    for (QPointF &corner : moved)
        corner += QPointF(dx, dy);
    return moved;
}

} // namespace duvuved
