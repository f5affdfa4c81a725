#pragma once

#include "specimens/Specimen.h"

#include <QList>
#include <QString>

class QCollator;

namespace duvuved {

// One line of the fauna or flora export file: the specimens of one species name added up.
struct RExportSpeciesTotal
{
    QString speciesName;
    QString group;    // of the first specimen of that name
    int roiIndex = 0; // of the first specimen of that name
    qint64 abundance = 0;
    double area = 0; // cm²

    bool operator==(const RExportSpeciesTotal &) const = default;
};

// The totals of the specimens of `type`, one per species name (exact equality), ordered by
// name with `collator`. A missing or zero abundance counts as 1, a missing area as 0; areas
// are added in the order the specimens come.
QList<RExportSpeciesTotal> speciesTotals(const QList<Specimen> &specimens, SpecimenType type,
                                         const QCollator &collator);

} // namespace duvuved
