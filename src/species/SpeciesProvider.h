#pragma once

#include "DeletedEntry.h"
#include "DeletionRegistry.h"
#include "MergedCatalog.h"
#include "RenameRegistry.h"
#include "RenamedItem.h"
#include "Species.h"
#include "SpeciesChanges.h"
#include "SpeciesGroup.h"
#include "SpeciesGroupChanges.h"
#include "SpeciesType.h"
#include "UserCustomizations.h"

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>

#include <optional>

namespace duvuved {

class LanguageProvider;

// The species catalog as the program uses it: the built-in table of the current language
// merged with the user's customisations (own groups and species, renamed and deleted built-in
// entries). It owns the registries of deleted and renamed built-in entries: the catalog file
// and analysis loading change them through it, and two providers never share them.
//
// Every query reflects the current language, renames, deletions and custom lists. Operations
// aimed at the wrong kind of entry (a built-in entry through the custom operations, a custom,
// unknown or deleted entry through the built-in ones) do nothing.
class SpeciesProvider : public QObject
{
    Q_OBJECT
public:
    explicit SpeciesProvider(LanguageProvider &language, QObject *parent = nullptr);

    // --- Queries ---

    // Visible built-in groups in table order, then the custom groups in list order.
    QList<SpeciesGroup> groups() const { return m_merged.groups; }
    // Visible built-in species in table order, then the custom species in list order.
    QList<Species> species() const { return m_merged.species; }
    // Visible groups of the type, stably sorted by ascending sortOrder.
    QList<SpeciesGroup> getFaunaGroups() const;
    QList<SpeciesGroup> getFloraGroups() const;
    QList<SpeciesGroup> getGroupsOfType(SpeciesType type) const;
    // Visible species of the group, sorted by name with the collation (see collationLocale).
    QList<Species> getSpeciesByGroupId(const QString &groupId) const;
    std::optional<Species> getSpeciesById(const QString &id) const;
    std::optional<SpeciesGroup> getGroupById(const QString &id) const;
    // True unless the id is that of a built-in entry, deleted or not.
    bool isCustomGroup(const QString &id) const;
    bool isCustomSpecies(const QString &id) const;
    // The custom groups as held; with a type, only those of that type.
    QList<SpeciesGroup> getCustomGroups(std::optional<SpeciesType> type = std::nullopt) const;
    // The custom species as held; with a type, only those whose group is visible and of it.
    QList<Species> getCustomSpecies(std::optional<SpeciesType> type = std::nullopt) const;
    QList<DeletedEntry> getAllDeletedEntries() const;
    // The deletion registry's version, "1.0.0".
    static QString deletedEntriesVersion();

    // --- Changes ---

    // Appends a copy of the group; a group without an id (or with an empty one) receives a
    // new random one as its last member. Returns the id the group carries.
    QString addCustomGroup(const SpeciesGroup &group);
    QString addCustomSpecies(const Species &species);
    // Removes every custom group with the id; its species stay in the custom list.
    void removeCustomGroup(const QString &id);
    void removeCustomSpecies(const QString &id);
    // In every custom entry with the id, the fields the changes carry replace the old ones.
    void updateCustomGroup(const QString &id, const SpeciesGroupChanges &changes);
    void updateCustomSpecies(const QString &id, const SpeciesChanges &changes);
    // Records the deletion of a visible built-in entry, with its displayed name and the time.
    void removeDefaultGroup(const QString &id);
    void removeDefaultSpecies(const QString &id);
    // Renames a visible built-in entry when the changes carry a name other than the displayed
    // one; every other field of the changes is ignored.
    void updateDefaultGroup(const QString &id, const SpeciesGroupChanges &changes);
    void updateDefaultSpecies(const QString &id, const SpeciesChanges &changes);
    void setCustomGroups(const QList<SpeciesGroup> &groups);
    void setCustomSpecies(const QList<Species> &species);
    // Installs a deletion list as it is and shows it at once.
    void replaceDeletedEntries(const QList<DeletedEntry> &entries);
    // Recomputes the catalog from the deletion registry. Every change through the provider
    // shows at once, so this announces nothing; loading calls it after installing deletions.
    void refreshDeletions();
    // The rename registry and the custom lists; deletions are not part of it.
    UserCustomizations exportUserCustomizations() const;
    // Replaces each part the record carries; absent parts stay as they are.
    void importUserCustomizations(const UserCustomizations &customizations);

    // --- Collation ---

    // The locale species names are sorted for: the one set here, otherwise that of the
    // current language ("fr" or "en").
    QLocale collationLocale() const;
    void setCollationLocale(std::optional<QLocale> locale);

Q_SIGNALS:
    void groupsChanged();
    void speciesChanged();
    void customGroupsChanged();
    void customSpeciesChanged();
    void deletedEntriesChanged();
    void renamedItemsChanged();
    // Once per change that altered the visible groups or species.
    void catalogChanged();

private:
    struct Snapshot
    {
        MergedCatalog merged;
        QList<SpeciesGroup> customGroups;
        QList<Species> customSpecies;
        DeletionRegistry deletions;
        RenameRegistry renames;
    };

    Snapshot snapshot() const;
    // Recomputes the merged catalog and emits a signal for every part that differs from
    // `before`.
    void settle(const Snapshot &before);
    void recompute();
    void updateCollator();
    bool isBuiltInGroup(const QString &id) const;
    bool isBuiltInSpecies(const QString &id) const;

    LanguageProvider &m_language;
    QList<SpeciesGroup> m_customGroups;
    QList<Species> m_customSpecies;
    DeletionRegistry m_deletions;
    RenameRegistry m_renames;
    MergedCatalog m_merged;
    std::optional<QLocale> m_collationLocale;
    QCollator m_collator;
};

} // namespace duvuved
