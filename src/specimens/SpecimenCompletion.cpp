/*
 * Fills a loaded specimen's missing group details from the species catalog.
 */
#include "SpecimenCompletion.h"

#include "species/SpeciesProvider.h"

namespace duvuved {

void completeFromCatalog(Specimen &specimen, const SpeciesProvider &catalog)
{
    // Nothing is looked up while name and colour are both set, even without a group identifier.
    if (!specimen.group.isEmpty() && !specimen.groupColor.isEmpty())
        return;
    const QString key = specimen.speciesId.isEmpty() ? specimen.speciesName : specimen.speciesId;
    const auto species = catalog.getSpeciesById(key);
    if (!species)
        return;
    const auto group = catalog.getGroupById(species->groupId);
    if (!group)
        return;
    specimen.group = group->name;
    specimen.groupId = group->id.value_or(species->groupId);
    specimen.groupColor = group->color;
}

} // namespace duvuved
