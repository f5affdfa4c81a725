#pragma once

#include "DeletedEntry.h"
#include "RenamedItem.h"
#include "Species.h"
#include "SpeciesCatalog.h"
#include "SpeciesGroup.h"

#include <QList>
#include <QSet>
#include <QString>

namespace duvuved {

// The catalog as the user sees it: one language's built-in table with renames applied and
// deleted entries left out, followed by the user's own groups and species.
struct MergedCatalog
{
    QList<SpeciesGroup> groups;
    QList<Species> species;
    // Every group and species identifier of the built-in table, deleted or not.
    QSet<QString> builtInGroupIds;
    QSet<QString> builtInSpeciesIds;

    bool operator==(const MergedCatalog &) const = default;

    static MergedCatalog build(const SpeciesCatalog &table, const QList<DeletedEntry> &deletions,
                               const QList<RenamedItem> &renames,
                               const QList<SpeciesGroup> &customGroups,
                               const QList<Species> &customSpecies);
};

} // namespace duvuved
