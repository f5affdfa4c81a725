#include "SpeciesCatalogFile.h"

#include "species/BuiltInSpeciesCatalog.h"
#include "species/SpeciesProvider.h"

#include <QSet>

namespace duvuved::speciescatalogfile {

namespace {

bool isBuiltInGroupOf(const QString &id, const QString &mode)
{
    const auto group = BuiltInSpeciesCatalog::french().groupById(id);
    return group && group->type == mode;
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
    for (const SpeciesGroup &group : std::as_const(content.groups))
        customGroupIds.insert(group.id.value_or(QString()));
    QSet<QString> usedGroups;
    for (const Species &written : std::as_const(content.species))
        usedGroups.insert(written.groupId);
    for (const SpeciesGroup &group : french.groups) {
        const QString id = group.id.value_or(QString());
        if (group.type == modeText && usedGroups.contains(id) && !customGroupIds.contains(id))
            content.groups.append(group);
    }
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
    content.renamedItems =
        species.exportUserCustomizations().renamedItems.value_or(QList<RenamedItem>());
    const bool nothingOfMode = species.getCustomSpecies(mode).isEmpty() &&
                               species.getCustomGroups(mode).isEmpty() &&
                               content.deletedEntries.isEmpty();
    if (nothingOfMode && content.renamedItems.isEmpty())
        return std::nullopt;
    return content;
}

Installed install(SpeciesProvider &species, SpeciesType mode, const Content &content)
{
    const QString modeText = toString(mode);
    const SpeciesCatalog &french = BuiltInSpeciesCatalog::french();
    Installed installed;

    QList<SpeciesGroup> groups;
    for (const SpeciesGroup &group : species.getCustomGroups())
        if (group.type != modeText)
            groups.append(group);
    for (const SpeciesGroup &group : content.groups)
        if (!french.groupById(group.id.value_or(QString()))) {
            groups.append(group);
            ++installed.groups;
        }

    // Species are kept by the group they had before the change; one whose group is gone stays.
    QList<Species> kept;
    for (const Species &custom :
         species.exportUserCustomizations().customSpecies.value_or(QList<Species>())) {
        const std::optional<SpeciesGroup> group = species.getGroupById(custom.groupId);
        if (!group || group->type != modeText)
            kept.append(custom);
    }
    kept += content.species;
    installed.species = int(content.species.size());

    species.setCustomGroups(groups);
    species.setCustomSpecies(kept);
    if (!content.deletedEntries.isEmpty()) {
        species.replaceDeletedEntries(content.deletedEntries);
        species.refreshDeletions();
    }
    UserCustomizations renames;
    renames.renamedItems = content.renamedItems;
    species.importUserCustomizations(renames);
    installed.deletedEntries = int(content.deletedEntries.size());
    installed.renamedItems = int(content.renamedItems.size());
    return installed;
}

} // namespace duvuved::speciescatalogfile
