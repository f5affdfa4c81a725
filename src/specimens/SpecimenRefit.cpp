/*
 * Moves specimen coordinates and a scale calibration through a CanvasRefit so that they keep their
 * place on the photo after its surface changes. refitSpecimen sends a shape to refitShape and
 * sends a point list straight to the refit. refitCalibration moves the scale line and any frame
 * corners. StoredSpecimenRefit wraps refitSpecimen in a cache keyed by the stored specimen's
 * address, so a specimen shared by several lists is moved only once.
 */
#include "SpecimenRefit.h"

#include "geometry/ShapePath.h"

#include <cmath>

namespace duvuved {

ShapeCoordinates refitShape(const ShapeCoordinates &shape, const CanvasRefit &refit)
{
    ShapeCoordinates moved = shape;
    // The reference point moves as a point, but the sizes below pass through horizontal or
    // vertical on their own axis.
    const QPointF reference = refit.point({shape.x, shape.y});
    moved.x = reference.x();
    moved.y = reference.y();
    if (shape.radius)
        moved.radius = refit.horizontal(*shape.radius);
    if (shape.width)
        moved.width = refit.horizontal(*shape.width);
    if (shape.height)
        moved.height = refit.vertical(*shape.height);
    if (shape.hasPath())
        moved.path = pointsToPath(refit.points(parsePath(shape.path)));
    return moved;
}

Specimen refitSpecimen(const Specimen &specimen, const CanvasRefit &refit)
{
    Specimen moved = specimen;
    if (const ShapeCoordinates *shape = specimen.shape())
        moved.coordinates = refitShape(*shape, refit);
    else
        moved.coordinates = refit.points(std::get<QList<QPointF>>(specimen.coordinates));
    return moved;
}

ScaleCalibration refitCalibration(const ScaleCalibration &calibration, const CanvasRefit &refit)
{
    ScaleCalibration moved = calibration;
    const QList<QPointF> &line = moved.scaleLinePoints = refit.points(calibration.scaleLinePoints);
    // Example: a calibrated line from (0,0) to (30,40) that maps to (0,0)-(60,80) gets pixel
    // length 100. Otherwise, with horizontal(1) at 2 and vertical(1) at 8, the old length is
    // multiplied by sqrt(16) = 4.
    if (calibration.isCalibrated && line.size() >= 2)
        moved.pixelLength = std::hypot(line[1].x() - line[0].x(), line[1].y() - line[0].y());
    else
        moved.pixelLength =
            calibration.pixelLength * std::sqrt(refit.horizontal(1) * refit.vertical(1));
    if (moved.frameCorners)
        for (QPointF &corner : *moved.frameCorners)
            corner = refit.point(corner);
    return moved;
}

SpecimenRef StoredSpecimenRefit::operator()(const SpecimenRef &specimen)
{
    // operator[] inserts a null reference the first time it sees a specimen, so a null entry means
    // that specimen is not moved yet.
    SpecimenRef &moved = m_moved[specimen.get()];
    if (!moved)
        moved = makeStoredSpecimen(refitSpecimen(specimen->value(), m_refit));
    return moved;
}

SpecimenList StoredSpecimenRefit::operator()(const SpecimenList &list)
{
    SpecimenList moved;
    moved.reserve(list.size());
    for (const SpecimenRef &specimen : list)
        moved.append((*this)(specimen));
    return moved;
}

} // namespace duvuved
