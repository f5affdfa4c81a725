/*
 * Moves one analysis mode's changes to the species catalog out to and in from a file's Content.
 * collect gathers the mode's custom groups and species, the built-in groups those species refer
 * to, deletions of the mode's built-in entries, and every rename; it returns nothing when there is
 * nothing to write. install swaps the mode's custom groups and species for the file's, leaving
 * other modes' entries, sets deletions and renames, then keep brings back any entry specimens use
 * that the install hid. inUse has to run before anything changes, since it reads the catalog as it
 * was.
 */
#include "SpeciesCatalogFile.h"

#include "species/BuiltInSpeciesCatalog.h"
#include "species/SpeciesProvider.h"

#include <QSet>

#include <algorithm>
#include <tuple>

namespace duvuved::speciescatalogfile {

namespace {

// Checks the built-in catalog only; an id it does not know gives false.
bool isBuiltInGroupOf(const QString &id, const QString &mode)
{
    const auto group = BuiltInSpeciesCatalog::french().groupById(id);
    return group && group->type == mode;
}

// The visible species and groups that specimens use, as they are before a file is installed.
struct InUse
{
    QList<Species> species;
    QList<SpeciesGroup> groups;
};

// A specimen marks a species by id or by name, and each matched species also marks its group: a
// specimen naming only species "x" keeps x's group as well. Only entries currently visible in the
// catalog can be collected.
InUse inUse(const SpeciesProvider &catalog, const QList<Specimen> &specimens)
{
    QSet<QString> speciesIds;
    QSet<QString> speciesNames;
    QSet<QString> groupIds;
    for (const Specimen &specimen : specimens) {
        if (!specimen.speciesId.isEmpty())
            speciesIds.insert(specimen.speciesId);
        if (!specimen.speciesName.isEmpty())
            speciesNames.insert(specimen.speciesName);
        if (!specimen.groupId.isEmpty())
            groupIds.insert(specimen.groupId);
    }
    InUse used;
    for (const Species &species : catalog.species()) {
        if ((species.id && speciesIds.contains(*species.id)) ||
            speciesNames.contains(species.name)) {
            used.species.append(species);
            groupIds.insert(species.groupId);
        }
    }
    for (const SpeciesGroup &group : catalog.groups())
        if (group.id && groupIds.contains(*group.id))
            used.groups.append(group);
    return used;
}

// A species with an id is visible when lookup by id finds it; one without an id is matched by name
// and group among the id-less species.
bool isVisible(const SpeciesProvider &catalog, const Species &species)
{
    if (species.id)
        return catalog.getSpeciesById(*species.id).has_value();
    const QList<Species> all = catalog.species();
    return std::any_of(all.cbegin(), all.cend(), [&](const Species &other) {
        return !other.id && other.name == species.name && other.groupId == species.groupId;
    });
}

// Brings back the used entries the install took away; returns how many groups and species.
std::pair<int, int> keep(SpeciesProvider &catalog, const InUse &used)
{
    // Works on copies of the three lists and writes them back once at the end, only if something
    // was restored.
    QList<SpeciesGroup> customGroups = catalog.getCustomGroups();
    QList<Species> customSpecies = catalog.getCustomSpecies();
    QList<DeletedEntry> deletions = catalog.getAllDeletedEntries();
    const auto undelete = [&deletions](const QString &type, const QString &id) {
        deletions.removeIf(
            [&](const DeletedEntry &entry) { return entry.type == type && entry.id == id; });
    };
    int groups = 0;
    for (const SpeciesGroup &group : used.groups) {
        if (catalog.getGroupById(*group.id))
            continue;
        // A custom group is re-added from the saved copy; a built-in one comes back by removing
        // its deletion.
        if (catalog.isCustomGroup(*group.id))
            customGroups.append(group);
        else
            undelete(QStringLiteral("group"), *group.id);
        ++groups;
    }
    int species = 0;
    for (const Species &entry : used.species) {
        if (isVisible(catalog, entry))
            continue;
        // A species without an id can only be custom, so it is re-added rather than undeleted.
        if (!entry.id || catalog.isCustomSpecies(*entry.id))
            customSpecies.append(entry);
        else
            undelete(QStringLiteral("species"), *entry.id);
        ++species;
    }
    // Nothing to bring back leaves the catalog untouched, with no writes at all.
    if (groups == 0 && species == 0)
        return {0, 0};
    catalog.setCustomGroups(customGroups);
    catalog.setCustomSpecies(customSpecies);
    // Deletions are written, and refreshed, only when an undelete actually changed them.
    if (deletions != catalog.getAllDeletedEntries()) {
        catalog.replaceDeletedEntries(deletions);
        catalog.refreshDeletions();
    }
    return {groups, species};
}

} // namespace

std::optional<Content> collect(const SpeciesProvider &species, SpeciesType mode)
{
    const QString modeText = toString(mode);
    const SpeciesCatalog &french = BuiltInSpeciesCatalog::french();
    Content content;
    content.groups = species.getCustomGroups(mode);
    content.species = species.getCustomSpecies(mode);
    QSet<QString> customGroupIds;
    // A custom group without an id is recorded under the empty string.
    for (const SpeciesGroup &group : std::as_const(content.groups))
        customGroupIds.insert(group.id.value_or(QString()));
    QSet<QString> usedGroups;
    for (const Species &written : std::as_const(content.species))
        usedGroups.insert(written.groupId);
    // A built-in group is added only if it belongs to the mode, a written species uses it, and no
    // custom group already has its id, so the file carries the group its custom species refer to.
    for (const SpeciesGroup &group : french.groups) {
        const QString id = group.id.value_or(QString());
        if (group.type == modeText && usedGroups.contains(id) && !customGroupIds.contains(id))
            content.groups.append(group);
    }
    // Group deletions count when the built-in group is of this mode; species deletions when the
    // built-in species' group is; other types and unknown ids are left out.
    for (const DeletedEntry &entry : species.getAllDeletedEntries()) {
        bool ofMode = false;
        if (entry.type == QLatin1String("group"))
            ofMode = isBuiltInGroupOf(entry.id, modeText);
        else if (entry.type == QLatin1String("species"))
            if (const auto builtIn = french.speciesById(entry.id))
                ofMode = isBuiltInGroupOf(builtIn->groupId, modeText);
        if (ofMode)
            content.deletedEntries.append(entry);
    }
    // Renames are taken whole, not filtered by mode.
    content.renamedItems =
        species.exportUserCustomizations().renamedItems.value_or(QList<RenamedItem>());
    // Built-in groups are added above only when custom species exist, so checking the provider's
    // own lists matches checking the content; renames alone still make a file.
    const bool nothingOfMode = species.getCustomSpecies(mode).isEmpty() &&
                               species.getCustomGroups(mode).isEmpty() &&
                               content.deletedEntries.isEmpty();
    if (nothingOfMode && content.renamedItems.isEmpty())
        return std::nullopt;
    return content;
}

Installed install(SpeciesProvider &species, SpeciesType mode, const Content &content,
                  const QList<Specimen> &specimens)
{
    const QString modeText = toString(mode);
    const SpeciesCatalog &french = BuiltInSpeciesCatalog::french();
    Installed installed;
    const InUse used = inUse(species, specimens);

    // Starts from the custom groups of the other modes; this mode's custom groups are replaced by
    // the file's.
    QList<SpeciesGroup> groups;
    for (const SpeciesGroup &group : species.getCustomGroups())
        if (group.type != modeText)
            groups.append(group);
    // A file group whose id is a built-in one is neither added nor counted.
    for (const SpeciesGroup &group : content.groups)
        if (!french.groupById(group.id.value_or(QString()))) {
            groups.append(group);
            ++installed.groups;
        }

    // Species are kept by the group they had before the change; one whose group is gone stays.
    QList<Species> kept;
    for (const Species &custom :
         species.exportUserCustomizations().customSpecies.value_or(QList<Species>())) {
        // This mode's custom species are dropped and replaced by the file's; those of other modes,
        // or whose group no longer exists, are kept.
        const std::optional<SpeciesGroup> group = species.getGroupById(custom.groupId);
        if (!group || group->type != modeText)
            kept.append(custom);
    }
    kept += content.species;
    // Counts every species in the file, since all of them are appended.
    installed.species = int(content.species.size());

    species.setCustomGroups(groups);
    species.setCustomSpecies(kept);
    // A file with no deletions leaves the current deletions in place instead of clearing them.
    if (!content.deletedEntries.isEmpty()) {
        species.replaceDeletedEntries(content.deletedEntries);
        species.refreshDeletions();
    }
    UserCustomizations renames;
    renames.renamedItems = content.renamedItems;
    // Only the renames are set on the customizations passed in.
    species.importUserCustomizations(renames);
    installed.deletedEntries = int(content.deletedEntries.size());
    installed.renamedItems = int(content.renamedItems.size());
    // Runs last, against the finished catalog, using the entries in use as they were before the
    // install.
    std::tie(installed.keptGroups, installed.keptSpecies) = keep(species, used);
    return installed;
}

} // namespace duvuved::speciescatalogfile
