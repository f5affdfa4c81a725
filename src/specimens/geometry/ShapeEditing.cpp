/*
 * Edits a shape's coordinates without changing the input. Each function copies the shape, checks
 * its type, sizes and indices, and returns either the edited copy or a failure with a reason text.
 * Path shapes are parsed from their path text, changed as a vertex list, and written back by
 * withVertices, which also puts the centre at the mean of the new vertices. The overloads that
 * take a vertex list let a caller pass vertices it has already parsed instead of reading the path
 * again.
 */
#include "ShapeEditing.h"

#include "ShapePath.h"

#include <QList>

#include <cmath>

namespace duvuved {

namespace {

// A failure carries no shape, only the reason text.
ShapeEditResult failed(const char *reason)
{
    return {false, std::nullopt, QString::fromLatin1(reason)};
}

ShapeEditResult succeeded(ShapeCoordinates shape)
{
    return {true, std::move(shape), {}};
}

// Only polygon and freehand shapes with a non-empty path qualify; an unknown type text counts as
// neither.
bool isPathShape(const ShapeCoordinates &shape)
{
    const auto type = shape.type();
    return (type == ShapeType::Polygon || type == ShapeType::Freehand) && shape.hasPath();
}

// The shape with new vertices: centre at their mean, path written again.
ShapeEditResult withVertices(ShapeCoordinates shape, const QList<QPointF> &vertices)
{
    const QPointF centre = meanPoint(vertices);
    shape.x = centre.x();
    shape.y = centre.y();
    shape.path = pointsToPath(vertices);
    return succeeded(std::move(shape));
}

} // namespace

// Only the centre moves and the path text is left alone, so polygon and freehand shapes are moved
// with movePathShape.
ShapeEditResult moveShape(const ShapeCoordinates &shape, double dx, double dy)
{
    ShapeCoordinates moved = shape;
    moved.x += dx;
    moved.y += dy;
    return succeeded(std::move(moved));
}

ShapeEditResult movePathShape(const ShapeCoordinates &shape, double dx, double dy)
{
    if (!isPathShape(shape))
        return failed("Invalid polygon coordinates");
    return movePathShape(shape, parsePath(shape.path), dx, dy);
}

ShapeEditResult movePathShape(const ShapeCoordinates &shape, QList<QPointF> vertices, double dx,
                              double dy)
{
    if (!isPathShape(shape))
        return failed("Invalid polygon coordinates");
    // Every vertex and the centre shift by the same offset, so the centre keeps its place relative
    // to the vertices without being recomputed.
    for (QPointF &vertex : vertices)
        vertex += QPointF(dx, dy);
    ShapeCoordinates moved = shape;
    moved.x += dx;
    moved.y += dy;
    moved.path = pointsToPath(vertices);
    return succeeded(std::move(moved));
}

ShapeEditResult resizeCircle(const ShapeCoordinates &shape, HandleType handle, QPointF point,
                             const EditingOptions &options)
{
    if (shape.type() != ShapeType::Circle || !hasExtent(shape.radius))
        return failed("Invalid circle coordinates");
    if (handle != HandleType::Radius)
        return failed("Invalid resize handle for circle");
    // The new radius is the pointer's distance from the centre, in whatever direction it is
    // dragged.
    const double radius = std::hypot(point.x() - shape.x, point.y() - shape.y);
    if (radius < options.minCircleRadius)
        return failed("Circle radius too small");
    ShapeCoordinates resized = shape;
    resized.radius = radius;
    return succeeded(std::move(resized));
}

ShapeEditResult resizeRectangle(const ShapeCoordinates &shape, HandleType handle, QPointF point,
                                QPointF dragStart, const EditingOptions &options)
{
    if (shape.type() != ShapeType::Rectangle || !hasExtent(shape.width) || !hasExtent(shape.height))
        return failed("Invalid rectangle coordinates");
    const double dx = point.x() - dragStart.x();
    const double dy = point.y() - dragStart.y();
    // Which way the width and height follow the pointer: +1 grows with it, -1 against it,
    // 0 leaves that dimension and the centre on that axis alone.
    int sx = 0;
    int sy = 0;
    switch (handle) {
    case HandleType::TopLeft:
        sx = -1, sy = -1;
        break;
    case HandleType::TopRight:
        sx = 1, sy = -1;
        break;
    case HandleType::BottomLeft:
        sx = -1, sy = 1;
        break;
    case HandleType::BottomRight:
        sx = 1, sy = 1;
        break;
    case HandleType::Top:
        sy = -1;
        break;
    case HandleType::Bottom:
        sy = 1;
        break;
    case HandleType::Left:
        sx = -1;
        break;
    case HandleType::Right:
        sx = 1;
        break;
    default:
        return failed("Invalid resize handle for rectangle");
    }
    // Example: with width 10, dragging BottomRight 4 to the right gives width 14 and moves the
    // centre 2 to the right, so the left edge stays put. Dragging TopLeft 4 to the right gives
    // width 6 and also moves the centre 2 to the right, so the right edge stays put.
    const double width = *shape.width + sx * dx;
    const double height = *shape.height + sy * dy;
    // Sizes are compared by magnitude, so dragging past the opposite edge flips the rectangle
    // rather than failing, unless the result falls below the minimum.
    if (std::abs(width) < options.minRectangleSize || std::abs(height) < options.minRectangleSize)
        return failed("Rectangle size too small");
    ShapeCoordinates resized = shape;
    resized.x = shape.x + (sx != 0 ? dx / 2 : 0);
    resized.y = shape.y + (sy != 0 ? dy / 2 : 0);
    // The stored sides are kept positive even after a flip.
    resized.width = std::abs(width);
    resized.height = std::abs(height);
    return succeeded(std::move(resized));
}

ShapeEditResult moveVertex(const ShapeCoordinates &shape, qsizetype index, QPointF point)
{
    if (!isPathShape(shape))
        return failed("Invalid polygon coordinates");
    return moveVertex(shape, parsePath(shape.path), index, point);
}

ShapeEditResult moveVertex(const ShapeCoordinates &shape, QList<QPointF> vertices, qsizetype index,
                           QPointF point)
{
    if (!isPathShape(shape))
        return failed("Invalid polygon coordinates");
    if (index < 0 || index >= vertices.size())
        return failed("Invalid vertex index");
    vertices[index] = point;
    return withVertices(shape, vertices);
}

ShapeEditResult insertVertex(const ShapeCoordinates &shape, qsizetype index, QPointF point)
{
    if (!isPathShape(shape))
        return failed("Invalid polygon/freehand coordinates");
    QList<QPointF> vertices = parsePath(shape.path);
    if (index < 0 || index >= vertices.size())
        return failed("Invalid vertex index");
    // The point goes after vertex `index`; giving the last index appends it, on the closing edge
    // back to the first vertex.
    vertices.insert(index + 1, point);
    return withVertices(shape, vertices);
}

ShapeEditResult deleteVertex(const ShapeCoordinates &shape, qsizetype index)
{
    if (!isPathShape(shape))
        return failed("Invalid polygon/freehand coordinates");
    QList<QPointF> vertices = parsePath(shape.path);
    if (index < 0 || index >= vertices.size())
        return failed("Invalid vertex index");
    // Deletion is refused at 3 vertices or fewer, so this edit cannot take an outline below 3
    // vertices.
    if (vertices.size() <= 3)
        return failed("Polygon must have at least 3 vertices");
    vertices.remove(index);
    return withVertices(shape, vertices);
}

} // namespace duvuved
