#pragma once

#include "AnalysisFileGeometry.h"
#include "categories/SelectionArea.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace duvuved {

// How a file's stored positions become canvas space while reading. A file that stores them
// relative to the image is converted through the image fitted into the current drawing
// surface; relative positions are held to 0..1 first, as they are when written. Any other file
// is taken as canvas space as it stands, within ±kMaxCanvasCoordinate.
class AnalysisFileConversion
{
public:
    static AnalysisFileConversion asStored();
    static AnalysisFileConversion fromRelative(const AnalysisFileGeometry &geometry);

    bool isRelative() const { return m_relative; }

    // A stored point {x, y}; none unless both are usable numbers.
    std::optional<QPointF> point(const nlohmann::ordered_json &value) const;
    // A stored list of points; none unless it is an array of at most `maxPoints` points.
    std::optional<QList<QPointF>> points(const nlohmann::ordered_json &value,
                                         qsizetype maxPoints) const;
    // A stored radius or width (`horizontal`) or height; none unless a usable number.
    std::optional<double> size(const nlohmann::ordered_json &value, bool horizontal) const;
    // A stored rectangle {x, y, width, height}, converted exactly when relative (no rounding, so
    // repeated saves and loads never move it); none unless all four are usable and the sizes
    // not negative.
    std::optional<SelectionArea> selectionArea(const nlohmann::ordered_json &value) const;
    // A stored outline path. Relative paths are written again with every vertex converted
    // exactly (no rounding, so areas stay as saved); others are kept as they are once every
    // vertex has been checked. None when a vertex is out of range or there are more than
    // `maxVertices` of them.
    std::optional<QString> path(const QString &stored, qsizetype maxVertices) const;

private:
    std::optional<double> coordinate(const nlohmann::ordered_json *value) const;

    bool m_relative = false;
    AnalysisFileGeometry m_geometry;
};

} // namespace duvuved
