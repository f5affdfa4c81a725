/*
 * Holds the user's custom groups and species and the deletion and rename registries, and serves
 * every query from a merged catalog built from them and the built-in table of the current
 * language. Each change first takes a Snapshot of all five parts, then alters state, then calls
 * settle, which rebuilds the merged catalog and emits one signal for each part that differs from
 * the snapshot. Built-in and custom entries are told apart by the id sets of the last rebuild, and
 * the collator is rebuilt whenever the locale changes.
 */
#include "SpeciesProvider.h"

#include "BuiltInSpeciesCatalog.h"
#include "CatalogEntryType.h"
#include "base/LanguageProvider.h"

#include <QDateTime>
#include <QUuid>

namespace duvuved {

namespace {

// A random UUID as text without braces, given to custom entries that arrive with no id.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The current UTC time in ISO 8601 with milliseconds, stamped on each recorded deletion.
QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// True only when the optional holds a value equal to wanted, so an entry without an id never
// matches, not even an empty wanted id.
bool holdsId(const std::optional<QString> &id, const QString &wanted)
{
    return id && *id == wanted;
}

} // namespace

SpeciesProvider::SpeciesProvider(LanguageProvider &language, QObject *parent)
    : QObject(parent), m_language(language)
{
    // The collator is set before the first recompute. On a locale change the snapshot is taken
    // before anything moves, so settle can compare it with the catalog rebuilt from the new
    // language's table.
    updateCollator();
    recompute();
    connect(&m_language, &LanguageProvider::currentLocaleChanged, this, [this] {
        const Snapshot before = snapshot();
        updateCollator();
        settle(before);
    });
}

// --- Queries ---

QList<SpeciesGroup> SpeciesProvider::getFaunaGroups() const
{
    return getGroupsOfType(SpeciesType::Fauna);
}

QList<SpeciesGroup> SpeciesProvider::getFloraGroups() const
{
    return getGroupsOfType(SpeciesType::Flora);
}

QList<SpeciesGroup> SpeciesProvider::getGroupsOfType(SpeciesType type) const
{
    return m_merged.groupsOfType(type);
}

QList<Species> SpeciesProvider::getSpeciesByGroupId(const QString &groupId) const
{
    return m_merged.speciesOfGroup(groupId, m_collator);
}

std::optional<Species> SpeciesProvider::getSpeciesById(const QString &id) const
{
    return m_merged.speciesById(id);
}

std::optional<SpeciesGroup> SpeciesProvider::getGroupById(const QString &id) const
{
    return m_merged.groupById(id);
}

bool SpeciesProvider::isCustomGroup(const QString &id) const
{
    // Any id outside the built-in set counts as custom, including unknown and empty ids, so the
    // custom operations go ahead on them and simply match nothing.
    return !isBuiltInGroup(id);
}

bool SpeciesProvider::isCustomSpecies(const QString &id) const
{
    return !isBuiltInSpecies(id);
}

QList<SpeciesGroup> SpeciesProvider::getCustomGroups(std::optional<SpeciesType> type) const
{
    if (!type)
        return m_customGroups;
    const QString typeText = toString(*type);
    QList<SpeciesGroup> result;
    for (const SpeciesGroup &group : m_customGroups)
        if (group.type == typeText)
            result.append(group);
    return result;
}

QList<Species> SpeciesProvider::getCustomSpecies(std::optional<SpeciesType> type) const
{
    if (!type)
        return m_customSpecies;
    const QString typeText = toString(*type);
    QList<Species> result;
    for (const Species &species : m_customSpecies) {
        // The group is looked up in the merged catalog, so with a type a species whose group is
        // absent from it is left out. Without a type every held species is returned.
        const auto group = getGroupById(species.groupId);
        if (group && group->type == typeText)
            result.append(species);
    }
    return result;
}

QList<DeletedEntry> SpeciesProvider::getAllDeletedEntries() const
{
    return m_deletions.entries();
}

QString SpeciesProvider::deletedEntriesVersion()
{
    return DeletionRegistry::version();
}

// --- Changes ---

QString SpeciesProvider::addCustomGroup(const SpeciesGroup &group)
{
    const Snapshot before = snapshot();
    SpeciesGroup added = group;
    // Only an absent or empty id is replaced. A given id is kept even when another custom group
    // already carries it.
    if (!added.id || added.id->isEmpty()) {
        added.id = newId();
        added.layout.note("id");
    }
    m_customGroups.append(added);
    settle(before);
    return *added.id;
}

QString SpeciesProvider::addCustomSpecies(const Species &species)
{
    const Snapshot before = snapshot();
    Species added = species;
    if (!added.id || added.id->isEmpty()) {
        added.id = newId();
        added.layout.note("id");
    }
    m_customSpecies.append(added);
    settle(before);
    return *added.id;
}

void SpeciesProvider::removeCustomGroup(const QString &id)
{
    if (!isCustomGroup(id))
        return;
    const Snapshot before = snapshot();
    // Every group with the id goes, duplicates included. When nothing matches, no state changes
    // and settle emits nothing.
    m_customGroups.removeIf([&id](const SpeciesGroup &group) { return holdsId(group.id, id); });
    settle(before);
}

void SpeciesProvider::removeCustomSpecies(const QString &id)
{
    if (!isCustomSpecies(id))
        return;
    const Snapshot before = snapshot();
    m_customSpecies.removeIf([&id](const Species &species) { return holdsId(species.id, id); });
    settle(before);
}

void SpeciesProvider::updateCustomGroup(const QString &id, const SpeciesGroupChanges &changes)
{
    if (!isCustomGroup(id))
        return;
    const Snapshot before = snapshot();
    // The changes go to every match, not only the first.
    for (SpeciesGroup &group : m_customGroups)
        if (holdsId(group.id, id))
            group.apply(changes);
    settle(before);
}

void SpeciesProvider::updateCustomSpecies(const QString &id, const SpeciesChanges &changes)
{
    if (!isCustomSpecies(id))
        return;
    const Snapshot before = snapshot();
    for (Species &species : m_customSpecies)
        if (holdsId(species.id, id))
            species.apply(changes);
    settle(before);
}

void SpeciesProvider::removeDefaultGroup(const QString &id)
{
    if (!isBuiltInGroup(id))
        return;
    // getGroupById finds only what the merged catalog holds, so an id it lacks records nothing.
    const auto group = getGroupById(id);
    if (!group)
        return;
    const Snapshot before = snapshot();
    // The recorded name is the one the merged catalog shows at this moment.
    m_deletions.record(
        DeletedEntry::make(id, toString(CatalogEntryType::Group), group->name, now()));
    settle(before);
}

void SpeciesProvider::removeDefaultSpecies(const QString &id)
{
    if (!isBuiltInSpecies(id))
        return;
    const auto species = getSpeciesById(id);
    if (!species)
        return;
    const Snapshot before = snapshot();
    m_deletions.record(
        DeletedEntry::make(id, toString(CatalogEntryType::Species), species->name, now()));
    settle(before);
}

void SpeciesProvider::updateDefaultGroup(const QString &id, const SpeciesGroupChanges &changes)
{
    // Only the name is read from the changes; without one nothing happens.
    if (!isBuiltInGroup(id) || !changes.name)
        return;
    const auto group = getGroupById(id);
    // A name equal to the displayed one records no rename, so a rename that changes nothing
    // touches neither the registry nor the signals.
    if (!group || *changes.name == group->name)
        return;
    const Snapshot before = snapshot();
    // The name the merged catalog shows now goes in as the name being replaced.
    m_renames.rename(
        RenamedItem::make(id, toString(CatalogEntryType::Group), *changes.name, group->name));
    settle(before);
}

void SpeciesProvider::updateDefaultSpecies(const QString &id, const SpeciesChanges &changes)
{
    if (!isBuiltInSpecies(id) || !changes.name)
        return;
    const auto species = getSpeciesById(id);
    if (!species || *changes.name == species->name)
        return;
    const Snapshot before = snapshot();
    m_renames.rename(
        RenamedItem::make(id, toString(CatalogEntryType::Species), *changes.name, species->name));
    settle(before);
}

void SpeciesProvider::setCustomGroups(const QList<SpeciesGroup> &groups)
{
    const Snapshot before = snapshot();
    // The list is installed wholesale with no ids assigned; settle signals customGroupsChanged
    // only when it differs.
    m_customGroups = groups;
    settle(before);
}

void SpeciesProvider::setCustomSpecies(const QList<Species> &species)
{
    const Snapshot before = snapshot();
    m_customSpecies = species;
    settle(before);
}

void SpeciesProvider::replaceDeletedEntries(const QList<DeletedEntry> &entries)
{
    const Snapshot before = snapshot();
    m_deletions.replace(entries);
    settle(before);
}

void SpeciesProvider::refreshDeletions()
{
    // The snapshot is of the present state, so only the rebuilt merged groups and species can
    // differ from it. At most groupsChanged, speciesChanged and catalogChanged fire.
    settle(snapshot());
}

UserCustomizations SpeciesProvider::exportUserCustomizations() const
{
    // All three parts hold values, even as empty lists, so importing this record replaces every
    // part.
    return {m_renames.items(), m_customGroups, m_customSpecies};
}

void SpeciesProvider::importUserCustomizations(const UserCustomizations &customizations)
{
    const Snapshot before = snapshot();
    if (customizations.renamedItems)
        m_renames.replace(*customizations.renamedItems);
    if (customizations.customGroups)
        m_customGroups = *customizations.customGroups;
    if (customizations.customSpecies)
        m_customSpecies = *customizations.customSpecies;
    settle(before);
}

// --- Collation ---

QLocale SpeciesProvider::collationLocale() const
{
    // A locale set here takes precedence; once it is reset to none, the language's locale is used
    // again.
    return m_collationLocale.value_or(QLocale(m_language.currentLocale()));
}

void SpeciesProvider::setCollationLocale(std::optional<QLocale> locale)
{
    m_collationLocale = std::move(locale);
    // Only the collator is rebuilt and no signal is emitted, so callers must query again to see
    // the new order.
    updateCollator();
}

// --- Internals ---

SpeciesProvider::Snapshot SpeciesProvider::snapshot() const
{
    return {m_merged, m_customGroups, m_customSpecies, m_deletions, m_renames};
}

void SpeciesProvider::settle(const Snapshot &before)
{
    // recompute runs first so that the comparisons see the new merged catalog. catalogChanged
    // comes last and fires at most once.
    recompute();
    const bool groupsDiffer = m_merged.groups != before.merged.groups;
    const bool speciesDiffer = m_merged.species != before.merged.species;
    if (groupsDiffer)
        Q_EMIT groupsChanged();
    if (speciesDiffer)
        Q_EMIT speciesChanged();
    if (m_customGroups != before.customGroups)
        Q_EMIT customGroupsChanged();
    if (m_customSpecies != before.customSpecies)
        Q_EMIT customSpeciesChanged();
    if (m_deletions != before.deletions)
        Q_EMIT deletedEntriesChanged();
    if (m_renames != before.renames)
        Q_EMIT renamedItemsChanged();
    if (groupsDiffer || speciesDiffer)
        Q_EMIT catalogChanged();
}

void SpeciesProvider::recompute()
{
    // The built-in table is fetched for the current language on every rebuild, so a language
    // change takes effect here.
    m_merged = MergedCatalog::build(BuiltInSpeciesCatalog::forLanguage(m_language.currentLocale()),
                                    m_deletions.entries(), m_renames.items(), m_customGroups,
                                    m_customSpecies);
}

void SpeciesProvider::updateCollator()
{
    m_collator = QCollator(collationLocale());
}

bool SpeciesProvider::isBuiltInGroup(const QString &id) const
{
    // Membership is judged by the id sets of the last recompute, not by the custom lists.
    return m_merged.builtInGroupIds.contains(id);
}

bool SpeciesProvider::isBuiltInSpecies(const QString &id) const
{
    return m_merged.builtInSpeciesIds.contains(id);
}

} // namespace duvuved
