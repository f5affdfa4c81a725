/*
 * Edits part of a freehand outline. findSegmentInRect picks the run from the first to the last
 * vertex inside a dragged rectangle, and spliceSegment swaps a run for new points.
 * replaceFreehandSegment checks the shape and the indices, splices, and rewrites the path and the
 * centre.
 */
#include "FreehandSegment.h"

#include "ShapePath.h"

#include <algorithm>

namespace duvuved {

std::optional<VertexRun> findSegmentInRect(const QList<QPointF> &vertices, QPointF corner,
                                           QPointF oppositeCorner)
{
    // The corners may come in any order; taking the minimum and maximum on each axis gives the
    // rectangle's edges.
    const double left = std::min(corner.x(), oppositeCorner.x());
    const double right = std::max(corner.x(), oppositeCorner.x());
    const double top = std::min(corner.y(), oppositeCorner.y());
    const double bottom = std::max(corner.y(), oppositeCorner.y());
    const auto inside = [&](const QPointF &p) {
        return left <= p.x() && p.x() <= right && top <= p.y() && p.y() <= bottom;
    };
    const auto first = std::find_if(vertices.cbegin(), vertices.cend(), inside);
    if (first == vertices.cend())
        return std::nullopt;
    const qsizetype start = first - vertices.cbegin();
    // Scanning back from the end finds the last vertex inside; the run keeps everything between,
    // inside or not. Vertices 0 to 5 with only 1 and 4 inside give the run 1..4.
    qsizetype end = vertices.size() - 1;
    while (end > start && !inside(vertices[end]))
        --end;
    // A single vertex inside makes no run.
    if (end == start)
        return std::nullopt;
    return VertexRun{start, end};
}

QList<QPointF> spliceSegment(const QList<QPointF> &vertices, qsizetype start, qsizetype end,
                             const QList<QPointF> &newPoints)
{
    const qsizetype n = vertices.size();
    const qsizetype keepBefore = std::clamp<qsizetype>(start, 0, n);
    // resumeAt never falls below keepBefore, so an end before start removes nothing and only
    // inserts. Six vertices, start 2, end 3 and two new points give 0, 1, the two new points, 4,
    // 5.
    const qsizetype resumeAt = std::clamp<qsizetype>(end + 1, keepBefore, n);
    QList<QPointF> result;
    result.reserve(keepBefore + newPoints.size() + (n - resumeAt));
    result.append(vertices.sliced(0, keepBefore));
    result.append(newPoints);
    result.append(vertices.sliced(resumeAt));
    return result;
}

ShapeEditResult replaceFreehandSegment(const ShapeCoordinates &shape, qsizetype start,
                                       qsizetype end, const QList<QPointF> &newPoints)
{
    if (shape.type() != ShapeType::Freehand || !shape.hasPath())
        return {false, std::nullopt, QStringLiteral("Invalid freehand coordinates")};
    const QList<QPointF> vertices = parsePath(shape.path);
    if (start < 0 || end >= vertices.size() || start > end)
        return {false, std::nullopt, QStringLiteral("Invalid segment indices")};
    const QList<QPointF> replaced = spliceSegment(vertices, start, end, newPoints);
    // An outline needs at least 3 vertices to enclose an area.
    if (replaced.size() < 3)
        return {false, std::nullopt, QStringLiteral("Resulting path too short")};
    ShapeCoordinates result = shape;
    // The centre is recomputed as the mean of the new vertices.
    const QPointF centre = meanPoint(replaced);
    result.x = centre.x();
    result.y = centre.y();
    result.path = pointsToPath(replaced);
    return {true, std::move(result), {}};
}

} // namespace duvuved
