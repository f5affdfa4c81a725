#pragma once

#include "EditHandle.h"
#include "EditingOptions.h"
#include "ShapeCoordinates.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace duvuved {

// The outcome of one editing operation: the new shape, or a fixed English text saying why
// not. The texts are for diagnostics and tests; the editing controller ignores a failure.
struct ShapeEditResult
{
    bool success = false;
    std::optional<ShapeCoordinates> coordinates;
    QString error;

    bool operator==(const ShapeEditResult &) const = default;
};

// Moves the reference point only: circles and rectangles. Always succeeds.
ShapeEditResult moveShape(const ShapeCoordinates &shape, double dx, double dy);
// Moves every vertex and the centre of a polygon or freehand outline.
ShapeEditResult movePathShape(const ShapeCoordinates &shape, double dx, double dy);
// The same with the shape's vertices already read from its path.
ShapeEditResult movePathShape(const ShapeCoordinates &shape, QList<QPointF> vertices, double dx,
                              double dy);
// The new radius is the distance from the point to the centre; the handle must be the radius
// handle and the radius at least options.minCircleRadius.
ShapeEditResult resizeCircle(const ShapeCoordinates &shape, HandleType handle, QPointF point,
                             const EditingOptions &options = {});
// Resizes by the pointer's movement since the press (point − dragStart), keeping the side or
// corner opposite the handle in place. Dragging past that side turns the rectangle over it;
// a width or height below options.minRectangleSize fails.
ShapeEditResult resizeRectangle(const ShapeCoordinates &shape, HandleType handle, QPointF point,
                                QPointF dragStart, const EditingOptions &options = {});
// Vertex operations on polygon and freehand outlines; the centre becomes the mean of the new
// vertices and the path is written again.
ShapeEditResult moveVertex(const ShapeCoordinates &shape, qsizetype index, QPointF point);
// The same with the shape's vertices already read from its path, for a drag that moves one
// vertex of a long outline at every mouse move.
ShapeEditResult moveVertex(const ShapeCoordinates &shape, QList<QPointF> vertices, qsizetype index,
                           QPointF point);
// Inserts the point after vertex `index`, so that it becomes vertex index + 1.
ShapeEditResult insertVertex(const ShapeCoordinates &shape, qsizetype index, QPointF point);
// Removes a vertex; an outline keeps at least 3.
ShapeEditResult deleteVertex(const ShapeCoordinates &shape, qsizetype index);

} // namespace duvuved
