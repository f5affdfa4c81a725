#pragma once

#include "EditMode.h"
#include "specimens/geometry/EditHandle.h"
#include "specimens/geometry/EditingOptions.h"
#include "specimens/geometry/ShapeCoordinates.h"

#include <QPointF>

#include <optional>

namespace duvuved {

class PathMemo;

// The shape a handle drag leaves with the pointer at a point, worked out afresh from the drag
// base at every move: the centre moves the shape, a circle's radius handle and a rectangle's
// corners and sides resize it within the minimum sizes, a vertex handle moves its vertex. A
// long outline is read once per drag, and the vertices of each preview are remembered with it,
// so nothing reads a preview's path again.
class DragPreview
{
public:
    DragPreview(PathMemo &paths, const EditingOptions &options) : m_paths(paths), m_options(options)
    {
    }

    // None when the step fails (below a minimum size, a vertex out of range) or the drag does
    // not shape this base.
    std::optional<ShapeCoordinates> shapeAt(EditMode mode, HandleType handle,
                                            std::optional<qsizetype> vertex,
                                            const ShapeCoordinates &base, QPointF start,
                                            QPointF point);

private:
    std::optional<ShapeCoordinates> movedOutline(const ShapeCoordinates &base, QPointF moved);
    std::optional<ShapeCoordinates> movedVertex(const ShapeCoordinates &base, qsizetype index,
                                                QPointF point);

    PathMemo &m_paths;
    const EditingOptions &m_options;
};

} // namespace duvuved
