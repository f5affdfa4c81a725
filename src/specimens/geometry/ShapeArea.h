#pragma once

#include "ShapeCoordinates.h"
#include "specimens/ScaleCalibration.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace duvuved {

// Why an area could not be measured: a message identifier of the catalogs and its values.
// Callers write it to the diagnostic log; it never reaches the user.
struct AreaError
{
    QString messageId;
    QVariantMap values;

    bool operator==(const AreaError &) const = default;
};

// An area in cm²; 0 with an error when the shape cannot be measured.
struct AreaResult
{
    double area = 0;
    std::optional<AreaError> error;

    bool operator==(const AreaResult &) const = default;
};

// Pixels per centimetre, or none while the calibration cannot measure: not calibrated, or a
// pixel or reference length that is not a positive finite number.
std::optional<double> pixelsPerCentimetre(const ScaleCalibration &calibration);

// The area of a shape in cm². The checks run in a fixed order: the calibration first
// ("shape.area.calibrationRequired"), then the sizes of the shape's own type
// ("shape.area.radiusRequired", "shape.area.dimensionsRequired", "shape.area.pathRequired"),
// and a type this program does not know ("shape.area.unknownType", value "0": the type).
AreaResult calculateShapeArea(const ShapeCoordinates &shape, const ScaleCalibration &calibration);

// The area enclosed by the outline through the vertices and back to the first, in cm²; 0 with
// fewer than 3 vertices or without a usable calibration. An outline that does not cross itself
// measures its shoelace sum; one that does measures the area it encloses filled by the
// non-zero rule (see enclosedArea), so its lobes add up instead of cancelling.
double calculatePolygonArea(const ScaleCalibration &calibration, const QList<QPointF> &vertices);

} // namespace duvuved
