#pragma once

#include "RenamedItem.h"

#include <QList>

namespace duvuved {

// The list of renamed built-in groups and species. SpeciesProvider owns one; the catalog file
// and analysis loading change it through the provider.
class RenameRegistry
{
public:
    const QList<RenamedItem> &items() const { return m_items; }
    // Removes any item of the same id and type, then appends this one at the end.
    void rename(const RenamedItem &item);
    // Installs a list as it is.
    void replace(const QList<RenamedItem> &items) { m_items = items; }

    bool operator==(const RenameRegistry &) const = default;

private:
    QList<RenamedItem> m_items;
};

} // namespace duvuved
