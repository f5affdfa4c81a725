/*
 * After a rename the list holds exactly one item for that id and type, and it sits at the end.
 */
#include "RenameRegistry.h"

namespace duvuved {

void RenameRegistry::rename(const RenamedItem &item)
{
    m_items.removeIf([&item](const RenamedItem &existing) {
        return existing.id == item.id && existing.type == item.type;
    });
    m_items.append(item);
}

} // namespace duvuved
