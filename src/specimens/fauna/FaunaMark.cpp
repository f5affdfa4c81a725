#include "FaunaMark.h"

#include "FaunaColors.h"
#include "FaunaMarkGeometry.h"
#include "specimens/Specimen.h"

#include <QHash>

namespace duvuved {

QList<FaunaMark> FaunaMark::fromSpecimens(const QList<Specimen> &specimens)
{
    // A few group colours serve every specimen: each text is read once.
    QHash<QString, std::pair<QColor, QRgb>> colors;
    QList<FaunaMark> marks;
    marks.reserve(specimens.size());
    for (const Specimen &specimen : specimens) {
        if (specimen.type != SpecimenType::Fauna)
            continue;
        const auto *points = std::get_if<QList<QPointF>>(&specimen.coordinates);
        if (!points || points->isEmpty())
            continue;
        const QString base = FaunaColors::baseColor(specimen);
        auto color = colors.find(base);
        if (color == colors.end()) {
            // A colour the painter cannot read fills nothing, as a drawing surface ignores it.
            QColor fill = FaunaColors::parse(FaunaColors::lightenColor(base));
            if (!fill.isValid())
                fill = Qt::transparent;
            const QRgb text = FaunaColors::parse(FaunaColors::getSmartTextColor(base)).rgba();
            color = colors.insert(base, {fill, text});
        }
        marks.append(FaunaMark{specimen.id, *points, color->first, color->second,
                               QString::number(specimen.roiIndex),
                               FaunaMarkGeometry::labelText(specimen)});
    }
    return marks;
}

} // namespace duvuved
