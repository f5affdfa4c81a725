/*
 * Computes the preview for one step of a handle drag from the unchanged drag base, using the
 * shape-editing functions. Moves and vertex drags of polygon and freehand outlines read the base's
 * vertices from the shared PathMemo. They then remember the changed vertices under the preview's
 * new path string, so the next lookup of that path needs no parsing. Circles, rectangles and
 * outlines without a path go through the plain edit functions. A failed step comes back as none.
 */
#include "DragPreview.h"

#include "PathMemo.h"
#include "specimens/geometry/ShapeEditing.h"

namespace duvuved {

namespace {

// Drops the coordinates of a failed step, so callers see only none or a usable shape.
std::optional<ShapeCoordinates> shapeOf(ShapeEditResult result)
{
    if (!result.success)
        return std::nullopt;
    return std::move(result.coordinates);
}

bool isOutline(const ShapeCoordinates &shape)
{
    const auto type = shape.type();
    return (type == ShapeType::Polygon || type == ShapeType::Freehand) && shape.hasPath();
}

} // namespace

std::optional<ShapeCoordinates> DragPreview::shapeAt(EditMode mode, HandleType handle,
                                                     std::optional<qsizetype> vertex,
                                                     const ShapeCoordinates &base, QPointF start,
                                                     QPointF point)
{
    const std::optional<ShapeType> type = base.type();
    if (mode == EditMode::Move) {
        // The offset runs from the press point, not from the previous move, so each call shifts
        // the base by the whole drag so far.
        const QPointF moved = point - start;
        return isOutline(base) ? movedOutline(base, moved)
                               : shapeOf(moveShape(base, moved.x(), moved.y()));
    }
    if (mode != EditMode::Resize)
        return std::nullopt;
    if (type == ShapeType::Circle)
        return shapeOf(resizeCircle(base, handle, point, m_options));
    if (type == ShapeType::Rectangle)
        return shapeOf(resizeRectangle(base, handle, point, start, m_options));
    // An outline resizes only through a vertex handle with a known index; any other handle on an
    // outline gives none.
    if (isOutline(base) && handle == HandleType::Vertex && vertex)
        return movedVertex(base, *vertex, point);
    return std::nullopt;
}

std::optional<ShapeCoordinates> DragPreview::movedOutline(const ShapeCoordinates &base,
                                                          QPointF moved)
{
    QList<QPointF> vertices = m_paths.vertices(base.path);
    std::optional<ShapeCoordinates> shape =
        shapeOf(movePathShape(base, vertices, moved.x(), moved.y()));
    if (shape) {
        // The memo's vertices are shifted by the same offset passed to movePathShape and stored
        // under the new path string.
        for (QPointF &point : vertices)
            point += moved;
        m_paths.remember(shape->path, vertices);
    }
    return shape;
}

std::optional<ShapeCoordinates> DragPreview::movedVertex(const ShapeCoordinates &base,
                                                         qsizetype index, QPointF point)
{
    QList<QPointF> vertices = m_paths.vertices(base.path);
    std::optional<ShapeCoordinates> shape = shapeOf(moveVertex(base, vertices, index, point));
    if (shape) {
        // This runs only after moveVertex succeeded, which it does not do for an index out of
        // range.
        vertices[index] = point;
        m_paths.remember(shape->path, vertices);
    }
    return shape;
}

} // namespace duvuved
