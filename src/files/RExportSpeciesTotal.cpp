#include "RExportSpeciesTotal.h"

#include <QCollator>
#include <QHash>

#include <algorithm>

namespace duvuved {

QList<RExportSpeciesTotal> speciesTotals(const QList<Specimen> &specimens, SpecimenType type,
                                         const QCollator &collator)
{
    QList<RExportSpeciesTotal> totals;
    QHash<QString, qsizetype> indexByName;
    for (const Specimen &specimen : specimens) {
        if (specimen.type != type)
            continue;
        auto found = indexByName.constFind(specimen.speciesName);
        if (found == indexByName.cend()) {
            found = indexByName.insert(specimen.speciesName, totals.size());
            totals.append({specimen.speciesName, specimen.group, specimen.roiIndex, 0, 0.0});
        }
        RExportSpeciesTotal &total = totals[*found];
        const int abundance = specimen.abundance.value_or(0);
        total.abundance += abundance == 0 ? 1 : abundance;
        total.area += specimen.area.value_or(0.0);
    }
    // Names are unique, but a collation may still find two of them equal (other forms of the
    // same letters): code-point order settles those, so the order never depends on chance.
    std::stable_sort(totals.begin(), totals.end(),
                     [&collator](const RExportSpeciesTotal &a, const RExportSpeciesTotal &b) {
                         const int order = collator.compare(a.speciesName, b.speciesName);
                         return order != 0 ? order < 0 : a.speciesName < b.speciesName;
                     });
    return totals;
}

} // namespace duvuved
