#pragma once

#include "specimens/Specimen.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace duvuved {

// The specimens of one kind, one species and one group, as the specimen list shows them.
// Specimens belong together when they share the group key (the group identifier, or the group
// name when it has none) and the species key (the species identifier, or else the species
// name): a species name found in two groups makes two entries.
struct SpeciesEntry
{
    QString groupKey;
    QString speciesKey;
    QList<Specimen> specimens; // in list order
    int abundance = 0;         // the sum of the specimens' abundances, a missing one counting 0
    double totalArea = 0;      // cm², the sum of the specimens' areas, a missing one counting 0

    // The name shown: the first specimen's species name.
    QString speciesName() const { return specimens.first().speciesName; }
    QStringList ids() const;

    bool operator==(const SpeciesEntry &) const = default;

    // The entries of the specimens of `type` among `specimens`, in the order their keys first
    // occur.
    static QList<SpeciesEntry> fromSpecimens(const QList<Specimen> &specimens, SpecimenType type);
};

} // namespace duvuved
