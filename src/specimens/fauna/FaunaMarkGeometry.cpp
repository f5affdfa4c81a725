#include "FaunaMarkGeometry.h"

#include "specimens/Specimen.h"

#include <QLineF>

#include <algorithm>

namespace duvuved::FaunaMarkGeometry {

double hitRadius(double zoom)
{
    return 15 / zoom;
}

double markerRadius(double zoom)
{
    return 8 / zoom;
}

double outlineWidth(double zoom)
{
    return 2 / zoom;
}

double numberFontSize(double zoom)
{
    return std::max(8.0, std::min(12.0, 10 / zoom));
}

double labelFontSize(double zoom)
{
    return std::max(10.0, std::min(14.0, 12 / zoom));
}

QString labelText(const Specimen &specimen)
{
    return QStringLiteral("%1 (%2)").arg(specimen.speciesName).arg(specimen.abundance.value_or(1));
}

qsizetype specimenAt(const QList<Specimen> &specimens, QPointF point, double zoom)
{
    const double radius = hitRadius(zoom);
    for (qsizetype i = specimens.size() - 1; i >= 0; --i) {
        const Specimen &specimen = specimens.at(i);
        if (specimen.type != SpecimenType::Fauna)
            continue;
        const auto *points = std::get_if<QList<QPointF>>(&specimen.coordinates);
        if (!points)
            continue;
        for (const QPointF &at : *points)
            if (QLineF(at, point).length() <= radius)
                return i;
    }
    return -1;
}

} // namespace duvuved::FaunaMarkGeometry
