/*
 * Turns a file's stored numbers into canvas positions in one of two modes chosen by the factories.
 * In stored mode each coordinate is kept only within ±kMaxCanvasCoordinate. In relative mode a
 * coordinate is clamped to 0..1, then mapped through the geometry, and sizes are scaled by its
 * width or height. Every reader returns none as soon as one part is missing or out of range, so a
 * caller never gets a half-converted value.
 */
#include "AnalysisFileConversion.h"

#include "AnalysisFileJson.h"
#include "AnalysisFileLimits.h"

#include <cmath>

namespace duvuved {

namespace {

using analysisjson::Json;

double unitClamp(double value)
{
    // Example: -0.2 gives 0, 0.4 stays 0.4, 1.7 gives 1; NaN fails both comparisons and gives 0.
    return value > 0 ? (value < 1 ? value : 1.0) : 0.0;
}

bool withinCanvas(double value)
{
    // NaN and infinities fail this comparison, so they are rejected.
    return std::abs(value) <= kMaxCanvasCoordinate;
}

} // namespace

AnalysisFileConversion AnalysisFileConversion::asStored()
{
    return {};
}

AnalysisFileConversion AnalysisFileConversion::fromRelative(const AnalysisFileGeometry &geometry)
{
    AnalysisFileConversion conversion;
    conversion.m_relative = true;
    conversion.m_geometry = geometry;
    return conversion;
}

std::optional<double> AnalysisFileConversion::coordinate(const Json *value) const
{
    const std::optional<double> result = jsonread::number(value);
    if (!result)
        return std::nullopt;
    // Relative values are clamped, never rejected, so an out-of-range relative coordinate still
    // loads at the image edge.
    if (m_relative)
        return unitClamp(*result);
    if (!withinCanvas(*result))
        return std::nullopt;
    return result;
}

std::optional<QPointF> AnalysisFileConversion::point(const Json &value) const
{
    const auto x = coordinate(jsonread::member(value, "x"));
    const auto y = coordinate(jsonread::member(value, "y"));
    if (!x || !y)
        return std::nullopt;
    if (m_relative)
        return m_geometry.canvasPoint({*x, *y});
    return QPointF(*x, *y);
}

std::optional<QList<QPointF>> AnalysisFileConversion::points(const Json &value,
                                                             qsizetype maxPoints) const
{
    // Anything but an array of at most maxPoints elements fails before any point is read.
    if (jsonread::checkArray(value, maxPoints) != jsonread::ArrayCheck::Fits)
        return std::nullopt;
    QList<QPointF> result;
    result.reserve(qsizetype(value.size()));
    for (const Json &element : value) {
        const std::optional<QPointF> converted = point(element);
        // One bad point rejects the whole list.
        if (!converted)
            return std::nullopt;
        result.append(*converted);
    }
    return result;
}

std::optional<double> AnalysisFileConversion::size(const Json &value, bool horizontal) const
{
    const std::optional<double> stored = jsonread::number(&value);
    if (!stored)
        return std::nullopt;
    if (!m_relative)
        return withinCanvas(*stored) ? stored : std::nullopt;
    // Relative sizes are not clamped, only bounded by kMaxRelativeExtent, and may be negative;
    // example: 0.5 of an 800-wide geometry gives 400.
    if (std::abs(*stored) > kMaxRelativeExtent)
        return std::nullopt;
    return *stored * (horizontal ? m_geometry.width() : m_geometry.height());
}

std::optional<SelectionArea> AnalysisFileConversion::selectionArea(const Json &value) const
{
    const auto x = coordinate(jsonread::member(value, "x"));
    const auto y = coordinate(jsonread::member(value, "y"));
    // Width and height go through coordinate, so in relative mode they are clamped to 0..1, unlike
    // the values size() reads.
    const auto width = coordinate(jsonread::member(value, "width"));
    const auto height = coordinate(jsonread::member(value, "height"));
    if (!x || !y || !width || !height || *width < 0 || *height < 0)
        return std::nullopt;
    if (!m_relative)
        return SelectionArea{*x, *y, *width, *height};
    // Only the origin is mapped as a point, while width and height are just scaled, so the
    // geometry's offset is applied once; e.g. width 0.5 × 800 gives 400.
    const QPointF origin = m_geometry.canvasPoint({*x, *y});
    return SelectionArea{origin.x(), origin.y(), *width * m_geometry.width(),
                         *height * m_geometry.height()};
}

std::optional<QString> AnalysisFileConversion::path(const QString &stored,
                                                    qsizetype maxVertices) const
{
    // The length is checked before any vertex is parsed.
    if (stored.size() > kMaxPathTextLength)
        return std::nullopt;
    if (m_relative) {
        // Each relative vertex is clamped to 0..1 and mapped to canvas, and the path text is
        // written anew from the mapped vertices.
        const std::optional<std::string> text = rewritePathText(
            stored,
            [this](const QPointF &relative) {
                return m_geometry.canvasPoint({unitClamp(relative.x()), unitClamp(relative.y())});
            },
            maxVertices);
        if (!text)
            return std::nullopt;
        return QString::fromLatin1(text->data(), qsizetype(text->size()));
    }
    bool inRange = true;
    const std::optional<std::string> checked = rewritePathText(
        stored,
        [&inRange](const QPointF &vertex) {
            inRange = inRange && withinCanvas(vertex.x()) && withinCanvas(vertex.y());
            return vertex;
        },
        maxVertices);
    // A failed rewrite or any vertex out of range rejects the path.
    if (!checked || !inRange)
        return std::nullopt;
    return stored;
}

} // namespace duvuved
