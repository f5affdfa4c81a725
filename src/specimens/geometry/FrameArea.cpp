/*
 * Measures shape areas through a frame laid on the photo. frameCalibration turns the frame's
 * corners and true size into a calibration, and calibrationPlane gives back the plane that
 * calibration measures through. planeShapeArea turns a shape into an outline of photo points, and
 * planeOutlineArea carries each point onto the frame in centimetres. calculatePolygonArea then
 * measures that outline with a calibration of one unit per centimetre, so the result is already in
 * cm².
 */
#include "FrameArea.h"

#include "ShapePath.h"

#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace duvuved {

namespace {

// Failures report area 0 together with the message identifier and its values.
AreaResult frameAreaFailure(const QString &messageId, const QVariantMap &values = {})
{
    return {0, AreaError{messageId, values}};
}

// One unit per centimetre: the points are centimetres already.
ScaleCalibration centimetres()
{
    // With pixel and reference length both 1, pixelsPerCentimetre gives 1, so calculatePolygonArea
    // divides the shoelace area by 1.
    ScaleCalibration calibration;
    calibration.pixelLength = 1;
    calibration.referenceLength = 1;
    calibration.isCalibrated = true;
    return calibration;
}

// Shoelace sum over the four corners in order, closing from the last back to the first; the
// absolute value makes the winding direction irrelevant. Corners (0,0), (2,0), (2,1), (0,1) sum to
// 4, giving 2.
double polygonArea(const FrameCorners &corners)
{
    double twice = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const QPointF &a = corners[i];
        const QPointF &b = corners[(i + 1) % 4];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

} // namespace

std::optional<FramePlane> calibrationPlane(const ScaleCalibration &calibration)
{
    // Only a calibration holding frame corners can have a plane; a scale-line calibration gets
    // none.
    if (!calibration.frameCorners)
        return std::nullopt;
    return FramePlane::fromCorners(*calibration.frameCorners, calibration.frameSizeCm);
}

std::optional<ScaleCalibration> frameCalibration(const ScaleCalibration &from,
                                                 const FrameCorners &corners, QSizeF sizeCm)
{
    // The plane check comes first, so corners and a size that make no plane produce no calibration
    // at all.
    if (!FramePlane::fromCorners(corners, sizeCm))
        return std::nullopt;
    ScaleCalibration calibration = from;
    calibration.frameCorners = corners;
    calibration.frameSizeCm = sizeCm;
    calibration.scaleLinePoints.clear();
    calibration.isCalibrated = true;
    // Example: corners enclosing 20000 square pixels and a 50 × 25 cm frame give sqrt(20000 /
    // 1250) = 4; with a reference length of 1 the pixel length is 4.
    calibration.pixelLength = std::sqrt(polygonArea(corners) / (sizeCm.width() * sizeCm.height())) *
                              calibration.referenceLength;
    return calibration;
}

double planeOutlineArea(const FramePlane &plane, const QList<QPointF> &outline)
{
    QList<QPointF> onFrame;
    onFrame.reserve(outline.size());
    for (const QPointF &point : outline)
        onFrame.append(plane.toFrame(point));
    return calculatePolygonArea(centimetres(), onFrame);
}

AreaResult planeShapeArea(const ShapeCoordinates &shape, const FramePlane &plane)
{
    const auto type = shape.type();
    if (!type)
        return frameAreaFailure(QStringLiteral("shape.area.unknownType"),
                       {{QStringLiteral("0"), shape.shapeType}});
    switch (*type) {
    case ShapeType::Circle: {
        if (!hasExtent(shape.radius))
            return frameAreaFailure(QStringLiteral("shape.area.radiusRequired"));
        // The radius's magnitude is used, so a negative radius measures by its size.
        const double radius = std::abs(*shape.radius);
        QList<QPointF> outline;
        // The circle is sampled every half degree, starting at angle 0 and running by increasing
        // angle.
        outline.reserve(kPlaneCirclePoints);
        for (int i = 0; i < kPlaneCirclePoints; ++i) {
            const double angle = 2 * std::numbers::pi * i / kPlaneCirclePoints;
            outline.append(
                QPointF(shape.x + radius * std::cos(angle), shape.y + radius * std::sin(angle)));
        }
        return {planeOutlineArea(plane, outline), std::nullopt};
    }
    case ShapeType::Rectangle: {
        if (!hasExtent(shape.width) || !hasExtent(shape.height))
            return frameAreaFailure(QStringLiteral("shape.area.dimensionsRequired"));
        const double halfWidth = std::abs(*shape.width) / 2;
        const double halfHeight = std::abs(*shape.height) / 2;
        const QPointF centre(shape.x, shape.y);
        // The corners are listed in order around the rectangle, so the outline does not cross
        // itself.
        return {planeOutlineArea(plane, {centre + QPointF(-halfWidth, -halfHeight),
                                         centre + QPointF(halfWidth, -halfHeight),
                                         centre + QPointF(halfWidth, halfHeight),
                                         centre + QPointF(-halfWidth, halfHeight)}),
                std::nullopt};
    }
    case ShapeType::Freehand:
    case ShapeType::Polygon:
        if (!shape.hasPath())
            return frameAreaFailure(QStringLiteral("shape.area.pathRequired"));
        return {planeOutlineArea(plane, parsePath(shape.path)), std::nullopt};
    }
    // Reached only when the type value is none of the four enumerators.
    return frameAreaFailure(QStringLiteral("shape.area.unknownType"),
                   {{QStringLiteral("0"), shape.shapeType}});
}

} // namespace duvuved
