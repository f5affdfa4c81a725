#pragma once

#include "EditingOptions.h"
#include "ShapeCoordinates.h"
#include "specimens/Specimen.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// Text forms: "center", "radius", "top-left", "top-right", "bottom-left", "bottom-right", "top",
// "bottom", "left", "right", "vertex", "edge".
enum class HandleType {
    Center,
    Radius,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Top,
    Bottom,
    Left,
    Right,
    Vertex,
    Edge,
};

// The pointer shown over a handle. Text forms: "move", "ew-resize", "ns-resize", "nw-resize",
// "ne-resize", "sw-resize", "se-resize", "pointer", "cell".
enum class HandleCursor {
    Move,
    EwResize,
    NsResize,
    NwResize,
    NeResize,
    SwResize,
    SeResize,
    Pointer,
    Cell
};

QString toString(HandleType type);
std::optional<HandleType> handleTypeFromString(QStringView text);
QString toString(HandleCursor cursor);
std::optional<HandleCursor> handleCursorFromString(QStringView text);

// One grip of a shape under editing, in canvas space.
struct EditHandle
{
    HandleType type = HandleType::Center;
    QPointF position;
    HandleCursor cursor = HandleCursor::Move;
    double size = 0; // hit radius; drawn with half of it as radius
    std::optional<qsizetype>
        vertexIndex; // vertex and edge handles: the vertex, or the edge from it

    bool operator==(const EditHandle &) const = default;
};

// The handles of a shape in a view, in this order: the centre; a circle's radius; a
// rectangle's four corners then four sides; a polygon's or freehand outline's vertices, then
// (polygons of 3 vertices or more only) the midpoints of its edges. Handles are handleSize
// screen pixels large, edge handles 0.7 of that, so in canvas units handleSize / screenScale
// (the view's widget pixels per canvas unit, RenderContext::screenScale). None for point
// coordinates.
QList<EditHandle> getEditHandles(const ShapeCoordinates &shape, double screenScale,
                                 const EditingOptions &options = {});
// The same with a polygon's or freehand outline's vertices already read from its path.
QList<EditHandle> getEditHandles(const ShapeCoordinates &shape, const QList<QPointF> &vertices,
                                 double screenScale, const EditingOptions &options = {});
QList<EditHandle> getEditHandles(const Specimen &specimen, double screenScale,
                                 const EditingOptions &options = {});

// The first handle, in list order, within its size of the point; the centre wins overlaps.
std::optional<EditHandle> findHandleAt(const QList<EditHandle> &handles, QPointF point);

} // namespace duvuved
