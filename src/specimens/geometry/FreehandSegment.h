#pragma once

#include "ShapeCoordinates.h"
#include "ShapeEditing.h"

#include <QList>
#include <QPointF>

#include <optional>

namespace duvuved {

// A run of consecutive vertices of an outline, start before end, both included.
struct VertexRun
{
    qsizetype start = 0;
    qsizetype end = 0;

    bool operator==(const VertexRun &) const = default;
};

// The run from the first to the last vertex lying in the rectangle spanned by the two corners
// (edges included); vertices between them belong to it wherever they lie. None when fewer
// than two vertices lie inside.
std::optional<VertexRun> findSegmentInRect(const QList<QPointF> &vertices, QPointF corner,
                                           QPointF oppositeCorner);

// The vertices before `start`, then the new points in order, then the vertices after `end`.
// Indices beyond the list are held to it.
QList<QPointF> spliceSegment(const QList<QPointF> &vertices, qsizetype start, qsizetype end,
                             const QList<QPointF> &newPoints);

// Replaces vertices start..end (both included) of a freehand outline by the new points; the
// result must keep at least 3 vertices.
ShapeEditResult replaceFreehandSegment(const ShapeCoordinates &shape, qsizetype start,
                                       qsizetype end, const QList<QPointF> &newPoints);

} // namespace duvuved
