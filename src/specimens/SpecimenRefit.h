#pragma once

#include "ScaleCalibration.h"
#include "Specimen.h"
#include "StoredSpecimen.h"
#include "canvas/CanvasRefit.h"
#include "specimens/geometry/ShapeCoordinates.h"

#include <QHash>

namespace duvuved {

// Specimens, outlines and the scale line at the same place on the photo after the photo's
// surface changed, moved as an analysis file moves them between surfaces: points and outline
// vertices as points, a circle's radius and a rectangle's width across the photo, a
// rectangle's height down it.
ShapeCoordinates refitShape(const ShapeCoordinates &shape, const CanvasRefit &refit);
Specimen refitSpecimen(const Specimen &specimen, const CanvasRefit &refit);
// The line moves. A calibration in force takes the length of the moved line as its pixel
// length, as a file read on the new surface measures it; any other pixel length follows the
// photo's scale.
ScaleCalibration refitCalibration(const ScaleCalibration &calibration, const CanvasRefit &refit);

// Moves stored specimens, each one once: the lists and undo snapshots that share a specimen
// share its moved copy too, so the histories stay as small as they were and a snapshot equal
// to the list before is equal to it after.
class StoredSpecimenRefit
{
public:
    explicit StoredSpecimenRefit(const CanvasRefit &refit) : m_refit(refit) {}

    SpecimenRef operator()(const SpecimenRef &specimen);
    SpecimenList operator()(const SpecimenList &list);

private:
    CanvasRefit m_refit;
    QHash<const StoredSpecimen *, SpecimenRef> m_moved;
};

} // namespace duvuved
