#pragma once

#include "DeletedEntry.h"
#include "RenamedItem.h"
#include "Species.h"
#include "SpeciesCatalog.h"
#include "SpeciesGroup.h"
#include "SpeciesType.h"

#include <QCollator>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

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

    // Groups of the type, stably sorted by ascending sortOrder, so built-in groups stay before
    // custom groups of the same order.
    QList<SpeciesGroup> groupsOfType(SpeciesType type) const;
    // Species of the group, stably sorted by name with the collator.
    QList<Species> speciesOfGroup(const QString &groupId, const QCollator &collator) const;
    std::optional<SpeciesGroup> groupById(const QString &id) const;
    std::optional<Species> speciesById(const QString &id) const;
};

} // namespace duvuved
