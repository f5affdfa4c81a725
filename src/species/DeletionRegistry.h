#pragma once

#include "CatalogEntryType.h"
#include "DeletedEntry.h"

#include <QList>
#include <QString>

namespace duvuved {

// The record of deleted built-in groups and species. SpeciesProvider owns one; the catalog
// file and analysis loading change it through the provider.
class DeletionRegistry
{
public:
    static QString version() { return QStringLiteral("1.0.0"); }

    const QList<DeletedEntry> &entries() const { return m_entries; }
    bool contains(const QString &id, CatalogEntryType type) const;
    // Appends the entry unless one exists already for its id and type; true when appended.
    bool record(const DeletedEntry &entry);
    // Installs a list as it is, duplicates included.
    void replace(const QList<DeletedEntry> &entries) { m_entries = entries; }

    bool operator==(const DeletionRegistry &) const = default;

private:
    QList<DeletedEntry> m_entries;
};

} // namespace duvuved
