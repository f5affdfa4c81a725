#pragma once

#include "CatalogEntryType.h"
#include "DeletedEntry.h"

#include <QList>
#include <QString>

namespace duvuved {

class SpeciesProvider;

// The process-wide record of deleted built-in groups and species. Only SpeciesProvider reaches
// it; the catalog file and analysis loading change it through the provider.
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
    void clear() { m_entries.clear(); }

    DeletionRegistry(const DeletionRegistry &) = delete;
    DeletionRegistry &operator=(const DeletionRegistry &) = delete;

private:
    friend class SpeciesProvider;
    DeletionRegistry() = default;
    static DeletionRegistry &instance();

    QList<DeletedEntry> m_entries;
};

} // namespace duvuved
