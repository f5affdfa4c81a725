#pragma once

#include "RenamedItem.h"
#include "Species.h"
#include "SpeciesGroup.h"

#include <QList>

#include <optional>

namespace duvuved {

// The user's catalog customisations apart from deletions, in the key order renamedItems,
// customGroups, customSpecies. On import a part that holds no value is left as it is; an empty
// list replaces (and so clears) its part.
struct UserCustomizations
{
    std::optional<QList<RenamedItem>> renamedItems;
    std::optional<QList<SpeciesGroup>> customGroups;
    std::optional<QList<Species>> customSpecies;

    bool operator==(const UserCustomizations &) const = default;
};

} // namespace duvuved
