/*
 * Converts entry types to and from the text stored in the type member of records.
 */
#include "CatalogEntryType.h"

namespace duvuved {

QString toString(CatalogEntryType type)
{
    return type == CatalogEntryType::Species ? QStringLiteral("species") : QStringLiteral("group");
}

std::optional<CatalogEntryType> catalogEntryTypeFromString(QStringView text)
{
    // Matching is exact and case-sensitive, so any other text, empty included, gives none.
    if (text == QLatin1String("species"))
        return CatalogEntryType::Species;
    if (text == QLatin1String("group"))
        return CatalogEntryType::Group;
    return std::nullopt;
}

} // namespace duvuved
