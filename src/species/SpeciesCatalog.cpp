/*
 * Finds entries by id in one language's table by linear scan. The first match is returned by
 * value, and entries without an id never match.
 */
#include "SpeciesCatalog.h"

namespace duvuved {

std::optional<SpeciesGroup> SpeciesCatalog::groupById(QStringView id) const
{
    for (const SpeciesGroup &group : groups)
        if (group.id && *group.id == id)
            return group;
    return std::nullopt;
}

std::optional<Species> SpeciesCatalog::speciesById(QStringView id) const
{
    for (const Species &entry : species)
        if (entry.id && *entry.id == id)
            return entry;
    return std::nullopt;
}

} // namespace duvuved
