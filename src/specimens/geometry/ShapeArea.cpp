#include "ShapeArea.h"

#include "EnclosedArea.h"
#include "FrameArea.h"
#include "SelfCrossing.h"
#include "ShapePath.h"

#include <cmath>
#include <numbers>

namespace duvuved {

namespace {

AreaResult failure(const QString &messageId, const QVariantMap &values = {})
{
    return {0, AreaError{messageId, values}};
}

} // namespace

std::optional<double> pixelsPerCentimetre(const ScaleCalibration &calibration)
{
    // A reference length of 0 would make every area 0 and a negative one is meaningless:
    // both count as no calibration rather than as a measurement.
    if (!calibration.isCalibrated || !(calibration.pixelLength > 0) ||
        !std::isfinite(calibration.pixelLength) || !(calibration.referenceLength > 0) ||
        !std::isfinite(calibration.referenceLength))
        return std::nullopt;
    return calibration.pixelLength / calibration.referenceLength;
}

AreaResult calculateShapeArea(const ShapeCoordinates &shape, const ScaleCalibration &calibration)
{
    // Calibrated by the frame, every shape is measured on the frame's plane.
    if (calibration.isCalibrated && calibration.frameCorners) {
        if (const std::optional<FramePlane> plane = calibrationPlane(calibration))
            return planeShapeArea(shape, *plane);
        return failure(QStringLiteral("shape.area.calibrationRequired"));
    }
    const auto scale = pixelsPerCentimetre(calibration);
    if (!scale)
        return failure(QStringLiteral("shape.area.calibrationRequired"));
    const double s = *scale;

    const auto type = shape.type();
    if (!type)
        return failure(QStringLiteral("shape.area.unknownType"),
                       {{QStringLiteral("0"), shape.shapeType}});
    switch (*type) {
    case ShapeType::Circle: {
        if (!hasExtent(shape.radius))
            return failure(QStringLiteral("shape.area.radiusRequired"));
        const double radius = *shape.radius / s;
        return {std::numbers::pi * radius * radius, std::nullopt};
    }
    case ShapeType::Rectangle:
        if (!hasExtent(shape.width) || !hasExtent(shape.height))
            return failure(QStringLiteral("shape.area.dimensionsRequired"));
        // Sides are kept positive; a damaged file's negative side still measures its extent.
        return {std::abs(*shape.width / s) * std::abs(*shape.height / s), std::nullopt};
    case ShapeType::Freehand:
    case ShapeType::Polygon:
        if (!shape.hasPath())
            return failure(QStringLiteral("shape.area.pathRequired"));
        return {calculatePolygonArea(calibration, parsePath(shape.path)), std::nullopt};
    }
    return failure(QStringLiteral("shape.area.unknownType"),
                   {{QStringLiteral("0"), shape.shapeType}});
}

double calculatePolygonArea(const ScaleCalibration &calibration, const QList<QPointF> &vertices)
{
    if (calibration.isCalibrated && calibration.frameCorners) {
        const std::optional<FramePlane> plane = calibrationPlane(calibration);
        return plane ? planeOutlineArea(*plane, vertices) : 0;
    }
    const auto scale = pixelsPerCentimetre(calibration);
    const qsizetype n = vertices.size();
    if (!scale || n < 3)
        return 0;
    double twiceArea = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF &a = vertices[i];
        const QPointF &b = vertices[i + 1 == n ? 0 : i + 1];
        twiceArea += a.x() * b.y() - b.x() * a.y();
    }
    // The shoelace sum is the enclosed area only while the outline does not cross itself:
    // the lobes of a figure eight or a bow tie are traced in opposite senses and would cancel.
    const double squarePixels =
        findSelfCrossing(vertices) ? enclosedArea(vertices) : std::abs(twiceArea) / 2;
    return squarePixels / (*scale * *scale);
}

} // namespace duvuved
