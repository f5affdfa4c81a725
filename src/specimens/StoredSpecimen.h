#pragma once

#include "ScaleCalibration.h"
#include "Specimen.h"
#include "geometry/ShapeArea.h"

#include <QList>

#include <memory>
#include <optional>

namespace duvuved {

// A specimen as the store keeps it. It never changes once made, so the fauna and flora lists
// and every undo snapshot share it: a history step copies one pointer per specimen, never a
// vertex. An outline traced point by point also keeps its area in square pixels, so measuring
// it again under a new calibration needs no reading of its path.
class StoredSpecimen
{
public:
    explicit StoredSpecimen(Specimen specimen);

    const Specimen &value() const { return m_specimen; }

    // The area of the specimen's outline under the calibration, exactly as calculateShapeArea
    // gives it; an error when the coordinates are not an outline.
    AreaResult areaUnder(const ScaleCalibration &calibration) const;

    // The same specimen with another area; the outline is not read again.
    std::shared_ptr<const StoredSpecimen> withArea(double area) const;

private:
    Specimen m_specimen;
    std::optional<double> m_outlineSquarePixels; // polygon and freehand outlines only
};

using SpecimenRef = std::shared_ptr<const StoredSpecimen>;
// One kind's specimens in order of adding; also one snapshot of its undo history.
using SpecimenList = QList<SpecimenRef>;

SpecimenRef makeStoredSpecimen(Specimen specimen);

// Compares by value, every field of every specimen in order; a shared specimen is equal to
// itself without looking inside.
bool sameSpecimens(const SpecimenList &a, const SpecimenList &b);

} // namespace duvuved
