#pragma once

#include "specimens/Specimen.h"

#include <QList>
#include <QString>

namespace duvuved {

// The fauna specimens of one species of one group, as the specimen list shows them. Specimens
// belong together when they share the group key (the group identifier, or the group name when
// it has none) and the species key (the species identifier, or else the species name): a
// species name found in two groups makes two entries.
struct FaunaSpeciesEntry
{
    QString groupKey;
    QString speciesKey;
    QList<Specimen> specimens; // in list order
    int abundance = 0;         // the sum of the specimens' abundances, a missing one counting 0

    // The name shown: the first specimen's species name.
    QString speciesName() const { return specimens.first().speciesName; }
    QStringList ids() const;

    bool operator==(const FaunaSpeciesEntry &) const = default;

    // The entries of the fauna specimens of `specimens`, in the order their keys first occur.
    static QList<FaunaSpeciesEntry> fromSpecimens(const QList<Specimen> &specimens);
};

} // namespace duvuved
