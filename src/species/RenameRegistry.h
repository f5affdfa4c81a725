#pragma once

#include "RenamedItem.h"

#include <QList>

namespace duvuved {

class SpeciesProvider;

// The process-wide list of renamed built-in groups and species. Only SpeciesProvider reaches
// it; the catalog file and analysis loading change it through the provider.
class RenameRegistry
{
public:
    const QList<RenamedItem> &items() const { return m_items; }
    // Removes any item of the same id and type, then appends this one at the end.
    void rename(const RenamedItem &item);
    // Installs a list as it is.
    void replace(const QList<RenamedItem> &items) { m_items = items; }
    void clear() { m_items.clear(); }

    RenameRegistry(const RenameRegistry &) = delete;
    RenameRegistry &operator=(const RenameRegistry &) = delete;

private:
    friend class SpeciesProvider;
    RenameRegistry() = default;
    static RenameRegistry &instance();

    QList<RenamedItem> m_items;
};

} // namespace duvuved
