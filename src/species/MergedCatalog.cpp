#include "MergedCatalog.h"

#include "CatalogEntryType.h"

namespace duvuved {

namespace {

// The new name of the first rename item of this entry; none when there is no item or its
// new name is empty.
std::optional<QString> renamedName(const QList<RenamedItem> &renames, const QString &id,
                                   const QString &type)
{
    for (const RenamedItem &item : renames) {
        if (item.id == id && item.type == type)
            return item.newName.isEmpty() ? std::nullopt : std::optional<QString>(item.newName);
    }
    return std::nullopt;
}

QSet<QString> deletedIds(const QList<DeletedEntry> &deletions, const QString &type)
{
    QSet<QString> ids;
    for (const DeletedEntry &entry : deletions)
        if (entry.type == type)
            ids.insert(entry.id);
    return ids;
}

} // namespace

MergedCatalog MergedCatalog::build(const SpeciesCatalog &table,
                                   const QList<DeletedEntry> &deletions,
                                   const QList<RenamedItem> &renames,
                                   const QList<SpeciesGroup> &customGroups,
                                   const QList<Species> &customSpecies)
{
    const QString groupType = toString(CatalogEntryType::Group);
    const QString speciesType = toString(CatalogEntryType::Species);
    const QSet<QString> deletedGroups = deletedIds(deletions, groupType);
    const QSet<QString> deletedSpecies = deletedIds(deletions, speciesType);

    MergedCatalog merged;
    for (SpeciesGroup group : table.groups) {
        const QString id = group.id.value_or(QString());
        merged.builtInGroupIds.insert(id);
        if (deletedGroups.contains(id))
            continue;
        if (const auto name = renamedName(renames, id, groupType))
            group.name = *name;
        merged.groups.append(group);
    }
    for (Species species : table.species) {
        const QString id = species.id.value_or(QString());
        merged.builtInSpeciesIds.insert(id);
        // A species stays visible when only its group is deleted.
        if (deletedSpecies.contains(id))
            continue;
        if (const auto name = renamedName(renames, id, speciesType))
            species.name = *name;
        merged.species.append(species);
    }
    merged.groups.append(customGroups);
    merged.species.append(customSpecies);
    return merged;
}

} // namespace duvuved
