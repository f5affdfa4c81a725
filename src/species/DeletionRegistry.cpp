/*
 * Looks up and appends entries in the deletion list, matching them by id and type text together,
 * so a group and a species may share an id.
 */
#include "DeletionRegistry.h"

namespace duvuved {

bool DeletionRegistry::contains(const QString &id, CatalogEntryType type) const
{
    const QString typeText = toString(type);
    for (const DeletedEntry &entry : m_entries)
        if (entry.id == id && entry.type == typeText)
            return true;
    return false;
}

bool DeletionRegistry::record(const DeletedEntry &entry)
{
    for (const DeletedEntry &existing : m_entries)
        if (existing.id == entry.id && existing.type == entry.type)
            return false;
    m_entries.append(entry);
    return true;
}

} // namespace duvuved
