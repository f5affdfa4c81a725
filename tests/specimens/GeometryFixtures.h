/*
 * Builds the fixtures the specimen tests share: a calibration marked as calibrated, shape
 * coordinates for polygons, freehand outlines, circles and rectangles, the corners of a square,
 * and a flora specimen that carries a shape. Circles and rectangles are filled in field by field
 * with their type text. Polygons and freehand outlines go through the shape builders. samePoints
 * compares point lists bit for bit through sameBits. The metatype declarations let
 * ShapeCoordinates and ScaleCalibration sit in QTest data columns.
 */
#pragma once

#include "specimens/ScaleCalibration.h"
#include "specimens/Specimen.h"
#include "specimens/geometry/ShapeBuilders.h"
#include "specimens/geometry/ShapeCoordinates.h"

#include <QList>
#include <QMetaType>
#include <QPointF>

#include <cstring>
#include <optional>

namespace duvuved::test {

// Sets isCalibrated as well as both lengths, so the result reads as a finished calibration.
inline ScaleCalibration calibrated(double pixelLength, double referenceLength)
{
    ScaleCalibration calibration;
    calibration.pixelLength = pixelLength;
    calibration.referenceLength = referenceLength;
    calibration.isCalibrated = true;
    return calibration;
}

inline ShapeCoordinates polygon(const QList<QPointF> &vertices)
{
    return createPathShape(vertices, ShapeType::Polygon);
}

inline ShapeCoordinates freehand(const QList<QPointF> &vertices)
{
    return createFreehandShape(vertices);
}

// The radius stays optional, so a test can pass std::nullopt and get a circle with no radius.
inline ShapeCoordinates circle(double x, double y, std::optional<double> radius)
{
    ShapeCoordinates shape;
    shape.shapeType = QStringLiteral("circle");
    shape.x = x;
    shape.y = y;
    shape.radius = radius;
    return shape;
}

inline ShapeCoordinates rectangle(double x, double y, std::optional<double> width,
                                  std::optional<double> height)
{
    ShapeCoordinates shape;
    shape.shapeType = QStringLiteral("rectangle");
    shape.x = x;
    shape.y = y;
    shape.width = width;
    shape.height = height;
    return shape;
}

inline QList<QPointF> unitSquare(double side)
{
    return {{0, 0}, {side, 0}, {side, side}, {0, side}};
}

inline Specimen floraSpecimen(const QString &id, const ShapeCoordinates &shape)
{
    Specimen specimen;
    specimen.id = id;
    specimen.type = SpecimenType::Flora;
    specimen.coordinates = shape;
    return specimen;
}

// Bit-for-bit equality: QPointF's own comparison is fuzzy and would hide a lost digit.
inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool samePoints(const QList<QPointF> &a, const QList<QPointF> &b)
{
    // Lists of different lengths fail here, before the loop indexes into both of them.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameBits(a[i].x(), b[i].x()) || !sameBits(a[i].y(), b[i].y()))
            return false;
    }
    return true;
}

} // namespace duvuved::test

// QTest::addColumn and QFETCH need these declarations to carry the two types.
Q_DECLARE_METATYPE(duvuved::ShapeCoordinates)
Q_DECLARE_METATYPE(duvuved::ScaleCalibration)
