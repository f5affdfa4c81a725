#pragma once

#include "ShapeArea.h"
#include "ShapeCoordinates.h"
#include "base/geometry/FramePlane.h"
#include "specimens/ScaleCalibration.h"

#include <QList>
#include <QPointF>

#include <optional>

namespace duvuved {

// The frame's plane a calibration measures through: none for a scale line, or for corners and
// a size that make no plane.
std::optional<FramePlane> calibrationPlane(const ScaleCalibration &calibration);

// The calibration that measures through the frame of `corners` and `sizeCm`, in force, its
// line emptied and its pixel length the frame's mean scale (the square root of its area in
// the photo over its true area) times the reference length; none when they make no plane.
std::optional<ScaleCalibration> frameCalibration(const ScaleCalibration &from,
                                                 const FrameCorners &corners, QSizeF sizeCm);

// The area in cm² of the outline through the photo points on the frame's plane: each point
// mapped onto the frame in centimetres, then the rules of calculatePolygonArea.
double planeOutlineArea(const FramePlane &plane, const QList<QPointF> &outline);

// The area of a shape on the frame's plane, with the errors of calculateShapeArea. A circle
// or a rectangle in the photo is no circle or rectangle on the seabed: each is measured as its
// outline (a circle as a polygon of kPlaneCirclePoints points).
inline constexpr int kPlaneCirclePoints = 720;
AreaResult planeShapeArea(const ShapeCoordinates &shape, const FramePlane &plane);

} // namespace duvuved
