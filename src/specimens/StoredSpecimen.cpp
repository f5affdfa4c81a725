#include "StoredSpecimen.h"

#include "geometry/ShapePath.h"

#include <utility>

namespace duvuved {

namespace {

// One pixel per centimetre: areas come out in square pixels.
ScaleCalibration unitCalibration()
{
    ScaleCalibration calibration;
    calibration.pixelLength = 1;
    calibration.referenceLength = 1;
    calibration.isCalibrated = true;
    return calibration;
}

bool isOutlineWithPath(const ShapeCoordinates &shape)
{
    const auto type = shape.type();
    return (type == ShapeType::Polygon || type == ShapeType::Freehand) && shape.hasPath();
}

} // namespace

StoredSpecimen::StoredSpecimen(Specimen specimen) : m_specimen(std::move(specimen))
{
    if (const ShapeCoordinates *shape = m_specimen.shape(); shape && isOutlineWithPath(*shape))
        m_outlineSquarePixels = calculatePolygonArea(unitCalibration(), parsePath(shape->path));
}

AreaResult StoredSpecimen::areaUnder(const ScaleCalibration &calibration) const
{
    const ShapeCoordinates *shape = m_specimen.shape();
    if (!shape) // a point list measures as a shape of no known type
        return calculateShapeArea(ShapeCoordinates{}, calibration);
    const auto scale = pixelsPerCentimetre(calibration);
    // The same expression calculatePolygonArea evaluates, so the result is identical. Through
    // the frame's plane square pixels do not scale to square centimetres alike everywhere.
    if (m_outlineSquarePixels && scale && !calibration.frameCorners)
        return {*m_outlineSquarePixels / (*scale * *scale), std::nullopt};
    return calculateShapeArea(*shape, calibration);
}

SpecimenRef StoredSpecimen::withArea(double area) const
{
    auto copy = std::make_shared<StoredSpecimen>(*this);
    copy->m_specimen.area = area;
    return copy;
}

SpecimenRef makeStoredSpecimen(Specimen specimen)
{
    return std::make_shared<const StoredSpecimen>(std::move(specimen));
}

bool sameSpecimens(const SpecimenList &a, const SpecimenList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(a[i]->value() == b[i]->value()))
            return false;
    return true;
}

} // namespace duvuved
