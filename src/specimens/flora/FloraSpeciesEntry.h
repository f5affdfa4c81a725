#pragma once

#include "specimens/Specimen.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace duvuved {

// The flora specimens of one species of one group, as the specimen list shows them. Specimens
// belong together when they share the group key (the group identifier, or the group name when
// it has none) and the species key (the species identifier, or else the species name).
struct FloraSpeciesEntry
{
    QString groupKey;
    QString speciesKey;
    QList<Specimen> specimens; // in list order
    double totalArea = 0;      // cm², a missing area counting 0

    QString speciesName() const { return specimens.first().speciesName; }
    QStringList ids() const;

    bool operator==(const FloraSpeciesEntry &) const = default;

    // The entries of the flora specimens of `specimens`, in the order their keys first occur.
    static QList<FloraSpeciesEntry> fromSpecimens(const QList<Specimen> &specimens);
};

} // namespace duvuved
