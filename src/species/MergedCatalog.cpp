/*
 * Builds the catalog the user sees from one language's table and the user's deletion, rename and
 * custom lists, then answers queries on it. build walks the built-in groups, then the built-in
 * species, drops deleted ids and renames copies. It then appends the custom groups and species
 * unchanged, so deletions and renames never touch custom entries. Lookups scan the merged lists in
 * order, and the first id match wins.
 */
#include "MergedCatalog.h"

#include "CatalogEntryType.h"

#include <algorithm>

namespace duvuved {

namespace {

// The new name of the first rename item of this entry; none when there is no item or its
// new name is empty.
std::optional<QString> renamedName(const QList<RenamedItem> &renames, const QString &id,
                                   const QString &type)
{
    for (const RenamedItem &item : renames) {
        // An item with an empty new name ends the search, so a later item for the same entry is
        // ignored and the table name stays.
        if (item.id == id && item.type == type)
            return item.newName.isEmpty() ? std::nullopt : std::optional<QString>(item.newName);
    }
    return std::nullopt;
}

// Gives the ids of deleted entries of one type; repeated deletions of one id collapse into one.
QSet<QString> deletedIds(const QList<DeletedEntry> &deletions, const QString &type)
{
    QSet<QString> ids;
    for (const DeletedEntry &entry : deletions)
        if (entry.type == type)
            ids.insert(entry.id);
    return ids;
}

// An entry without an id never matches, not even an empty wanted id.
bool hasId(const std::optional<QString> &id, const QString &wanted)
{
    return id && *id == wanted;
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
    // Each group is a copy, so a rename never alters the shared built-in table.
    for (SpeciesGroup group : table.groups) {
        const QString id = group.id.value_or(QString());
        // The id goes in before the deletion check, so the id sets also hold deleted entries; a
        // group without an id counts as the empty id.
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

QList<SpeciesGroup> MergedCatalog::groupsOfType(SpeciesType type) const
{
    const QString typeText = toString(type);
    QList<SpeciesGroup> result;
    for (const SpeciesGroup &group : groups)
        if (group.type == typeText)
            result.append(group);
    // The stable sort keeps list order among equal orders, so a built-in group of order 3 stays
    // before a custom group of order 3, since customs were appended last.
    std::stable_sort(
        result.begin(), result.end(),
        [](const SpeciesGroup &a, const SpeciesGroup &b) { return a.sortOrder < b.sortOrder; });
    return result;
}

QList<Species> MergedCatalog::speciesOfGroup(const QString &groupId,
                                             const QCollator &collator) const
{
    QList<Species> result;
    for (const Species &entry : species)
        if (entry.groupId == groupId)
            result.append(entry);
    // Names the collator finds equal keep their list order, which puts built-in entries before
    // custom ones.
    std::stable_sort(result.begin(), result.end(), [&collator](const Species &a, const Species &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return result;
}

std::optional<SpeciesGroup> MergedCatalog::groupById(const QString &id) const
{
    for (const SpeciesGroup &group : groups)
        if (hasId(group.id, id))
            return group;
    return std::nullopt;
}

std::optional<Species> MergedCatalog::speciesById(const QString &id) const
{
    for (const Species &entry : species)
        if (hasId(entry.id, id))
            return entry;
    return std::nullopt;
}

} // namespace duvuved
