/*
 * Builds the hover label text and hit-tests fauna specimens against a canvas point, using a radius
 * fixed in screen pixels.
 */
#include "FaunaMarkGeometry.h"

#include "specimens/Specimen.h"

#include <QLineF>

namespace duvuved::FaunaMarkGeometry {

QString labelText(const Specimen &specimen)
{
    // For example, speciesName "Rana" with abundance 3 gives "Rana (3)", and without an abundance
    // gives "Rana (1)".
    return QStringLiteral("%1 (%2)").arg(specimen.speciesName).arg(specimen.abundance.value_or(1));
}

qsizetype specimenAt(const QList<Specimen> &specimens, QPointF point, double screenScale)
{
    // Written as !(x > 0), this also rejects NaN as well as zero and negative scales.
    if (!(screenScale > 0))
        return -1;
    // For example, at screenScale 2 the 15 screen pixels become 7.5 canvas units.
    const double radius = kHitRadius / screenScale;
    for (qsizetype i = specimens.size() - 1; i >= 0; --i) {
        const Specimen &specimen = specimens.at(i);
        if (specimen.type != SpecimenType::Fauna)
            continue;
        const auto *points = std::get_if<QList<QPointF>>(&specimen.coordinates);
        if (!points)
            continue;
        // Any point of a multi-point specimen can hit it, and the boundary counts as a hit (<=).
        for (const QPointF &at : *points)
            if (QLineF(at, point).length() <= radius)
                return i;
    }
    return -1;
}

} // namespace duvuved::FaunaMarkGeometry
