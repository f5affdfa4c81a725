/*
 * Converts handle types and cursors to and from their text forms, builds the grips of a shape
 * under editing, and hit-tests a point against them. Both conversions read the same two tables, so
 * a value and its text convert back and forth exactly. Handle building always starts with the
 * centre, then adds grips for the shape's kind. Handle sizes are turned from screen pixels into
 * canvas units. The specimen and path overloads funnel into the one that takes vertices already
 * read.
 */
#include "EditHandle.h"

#include "ShapePath.h"

#include <array>
#include <cmath>
#include <utility>

namespace duvuved {

namespace {

// Each value has one row, and text is looked up in the same rows, so the enum and header text
// lists must change together.
constexpr std::array<std::pair<HandleType, const char16_t *>, 12> kHandleTypeTexts{{
    {HandleType::Center, u"center"},
    {HandleType::Radius, u"radius"},
    {HandleType::TopLeft, u"top-left"},
    {HandleType::TopRight, u"top-right"},
    {HandleType::BottomLeft, u"bottom-left"},
    {HandleType::BottomRight, u"bottom-right"},
    {HandleType::Top, u"top"},
    {HandleType::Bottom, u"bottom"},
    {HandleType::Left, u"left"},
    {HandleType::Right, u"right"},
    {HandleType::Vertex, u"vertex"},
    {HandleType::Edge, u"edge"},
}};

constexpr std::array<std::pair<HandleCursor, const char16_t *>, 9> kCursorTexts{{
    {HandleCursor::Move, u"move"},
    {HandleCursor::EwResize, u"ew-resize"},
    {HandleCursor::NsResize, u"ns-resize"},
    {HandleCursor::NwResize, u"nw-resize"},
    {HandleCursor::NeResize, u"ne-resize"},
    {HandleCursor::SwResize, u"sw-resize"},
    {HandleCursor::SeResize, u"se-resize"},
    {HandleCursor::Pointer, u"pointer"},
    {HandleCursor::Cell, u"cell"},
}};

// A value with no row in the table gives an empty string.
template <typename Enum, size_t N>
QString textOf(const std::array<std::pair<Enum, const char16_t *>, N> &table, Enum value)
{
    for (const auto &[entry, text] : table) {
        if (entry == value)
            return QString::fromUtf16(text);
    }
    return {};
}

// The match is exact and case-sensitive; any other text gives nullopt.
template <typename Enum, size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char16_t *>, N> &table,
                            QStringView text)
{
    for (const auto &[entry, entryText] : table) {
        if (text == QStringView(entryText))
            return entry;
    }
    return std::nullopt;
}

} // namespace

QString toString(HandleType type)
{
    return textOf(kHandleTypeTexts, type);
}

std::optional<HandleType> handleTypeFromString(QStringView text)
{
    return valueOf(kHandleTypeTexts, text);
}

QString toString(HandleCursor cursor)
{
    return textOf(kCursorTexts, cursor);
}

std::optional<HandleCursor> handleCursorFromString(QStringView text)
{
    return valueOf(kCursorTexts, text);
}

QList<EditHandle> getEditHandles(const ShapeCoordinates &shape, double screenScale,
                                 const EditingOptions &options)
{
    const auto type = shape.type();
    // Only a polygon or freehand outline with a path has its path parsed; every other shape passes
    // an empty vertex list, which the next overload does not read for it.
    if ((type == ShapeType::Polygon || type == ShapeType::Freehand) && shape.hasPath())
        return getEditHandles(shape, parsePath(shape.path), screenScale, options);
    return getEditHandles(shape, QList<QPointF>{}, screenScale, options);
}

QList<EditHandle> getEditHandles(const ShapeCoordinates &shape, const QList<QPointF> &vertices,
                                 double screenScale, const EditingOptions &options)
{
    // A non-positive scale gives size 0, so a handle is hit only at its exact point. Example:
    // handleSize 8 at screenScale 2 gives 4 canvas units.
    const double size = screenScale > 0 ? options.handleSize / screenScale : 0.0;
    const double x = shape.x;
    const double y = shape.y;
    QList<EditHandle> handles{{HandleType::Center, {x, y}, HandleCursor::Move, size, {}}};

    const auto type = shape.type();
    // When the needed extents fail this check, the shape falls through and keeps only its centre
    // handle.
    if (type == ShapeType::Circle && hasExtent(shape.radius)) {
        // The radius grip sits straight to the right of the centre, which is why it takes the
        // horizontal resize cursor.
        handles.append(
            {HandleType::Radius, {x + *shape.radius, y}, HandleCursor::EwResize, size, {}});
    } else if (type == ShapeType::Rectangle && hasExtent(shape.width) && hasExtent(shape.height)) {
        // Example: x 10 and width 20 give halfW 10, so the left grips sit at x 0 and the right
        // grips at x 20.
        const double halfW = *shape.width / 2;
        const double halfH = *shape.height / 2;
        handles.append({
            {HandleType::TopLeft, {x - halfW, y - halfH}, HandleCursor::NwResize, size, {}},
            {HandleType::TopRight, {x + halfW, y - halfH}, HandleCursor::NeResize, size, {}},
            {HandleType::BottomLeft, {x - halfW, y + halfH}, HandleCursor::SwResize, size, {}},
            {HandleType::BottomRight, {x + halfW, y + halfH}, HandleCursor::SeResize, size, {}},
            {HandleType::Top, {x, y - halfH}, HandleCursor::NsResize, size, {}},
            {HandleType::Bottom, {x, y + halfH}, HandleCursor::NsResize, size, {}},
            {HandleType::Left, {x - halfW, y}, HandleCursor::EwResize, size, {}},
            {HandleType::Right, {x + halfW, y}, HandleCursor::EwResize, size, {}},
        });
    } else if ((type == ShapeType::Polygon || type == ShapeType::Freehand) && shape.hasPath()) {
        const qsizetype n = vertices.size();
        // Freehand outlines, and polygons of fewer than 3 vertices, get vertex grips only.
        const bool withEdges = type == ShapeType::Polygon && n >= 3;
        // Reserves one slot for the centre, plus n vertex grips, plus n edge grips when edges are
        // added.
        handles.reserve(1 + n * (withEdges ? 2 : 1));
        for (qsizetype i = 0; i < n; ++i)
            handles.append({HandleType::Vertex, vertices[i], HandleCursor::Pointer, size, i});
        if (withEdges) {
            for (qsizetype i = 0; i < n; ++i) {
                // The modulo closes the ring: the last edge runs from vertex n−1 back to vertex 0
                // and is given index n−1.
                const QPointF midpoint = (vertices[i] + vertices[(i + 1) % n]) / 2;
                handles.append({HandleType::Edge, midpoint, HandleCursor::Cell, 0.7 * size, i});
            }
        }
    }
    return handles;
}

QList<EditHandle> getEditHandles(const Specimen &specimen, double screenScale,
                                 const EditingOptions &options)
{
    const ShapeCoordinates *shape = specimen.shape();
    // A specimen with no shape gets an empty list, without even a centre handle.
    return shape ? getEditHandles(*shape, screenScale, options) : QList<EditHandle>{};
}

std::optional<EditHandle> findHandleAt(const QList<EditHandle> &handles, QPointF point)
{
    for (const EditHandle &handle : handles) {
        const QPointF d = handle.position - point;
        // The test includes the boundary, so a point exactly `size` away still hits.
        if (std::hypot(d.x(), d.y()) <= handle.size)
            return handle;
    }
    return std::nullopt;
}

} // namespace duvuved
