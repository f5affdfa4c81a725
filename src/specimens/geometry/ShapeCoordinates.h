#pragma once

#include <QString>
#include <QStringView>

#include <cmath>
#include <optional>

namespace duvuved {

// The four outline tools; the text forms are "freehand", "polygon", "circle", "rectangle".
enum class ShapeType { Freehand, Polygon, Circle, Rectangle };

QString toString(ShapeType type);
std::optional<ShapeType> shapeTypeFromString(QStringView text);

// The geometry of one flora specimen, in canvas space.
// The type stays text so that a shape read from a file with a type this program does not know
// is kept as it is and reported by the area measurement instead of vanishing.
struct ShapeCoordinates
{
    QString shapeType;
    // Circle and rectangle: the centre. Polygon and freehand: the plain mean of the vertices,
    // where the number label sits and where such a shape is clicked.
    double x = 0;
    double y = 0;
    std::optional<double> radius; // circle only
    std::optional<double> width;  // rectangle only, full side lengths
    std::optional<double> height;
    QString path; // polygon and freehand only: the vertices as path text; empty when none

    std::optional<ShapeType> type() const { return shapeTypeFromString(shapeType); }
    bool hasPath() const { return !path.isEmpty(); }

    bool operator==(const ShapeCoordinates &) const = default;
};

// A radius, width or height counts only when present, finite and non-zero: a zero size
// written by an older file or a damaged one must not measure, draw or hit as a real shape.
inline bool hasExtent(const std::optional<double> &size)
{
    return size.has_value() && std::isfinite(*size) && *size != 0;
}

} // namespace duvuved
