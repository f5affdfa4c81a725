/*
 * Picks the name to show for a category. A built-in id found by builtInCategoryIndex is looked up
 * in the message catalog, and any other category keeps its stored name.
 */
#include "CategoryDisplayName.h"

#include "CategorySets.h"
#include "base/Messages.h"

namespace duvuved {

QString categoryDisplayName(const Category &category, const Messages &messages)
{
    const std::optional<int> builtIn = builtInCategoryIndex(category.id);
    if (!builtIn)
        return category.name;
    // In detailed-set order.
    switch (*builtIn) {
    // Case i passes the id at position i of kBuiltIns as the catalog key, so these keys must stay
    // paired with that table's order. Index 0 is the first table entry, index 12 the last.
    case 0:
        return messages.text(QStringLiteral("110b59d0-3d2f-4b18-b0af-31c67785627f"));
    case 1:
        return messages.text(QStringLiteral("b02d2a12-655d-4b50-8907-9bfda7ccf065"));
    case 2:
        return messages.text(QStringLiteral("affb99d9-656d-4095-8292-e499c3e5303d"));
    case 3:
        return messages.text(QStringLiteral("0f518aea-4242-452f-ac66-8fb8a9c10326"));
    case 4:
        return messages.text(QStringLiteral("ffa3d682-48bf-409e-9e1e-9333bf0115b8"));
    case 5:
        return messages.text(QStringLiteral("1dd8a9aa-270e-45e6-bba7-da0e772bb8e9"));
    case 6:
        return messages.text(QStringLiteral("5b2e267a-cbca-4ad4-adcb-1f219ed5c59a"));
    case 7:
        return messages.text(QStringLiteral("de540994-a71c-4415-8c57-d3b530f34d75"));
    case 8:
        return messages.text(QStringLiteral("7fd205e9-8e95-429a-bc40-851b817a5487"));
    case 9:
        return messages.text(QStringLiteral("d0794d6b-e4fa-4958-86bc-863b90e01758"));
    case 10:
        return messages.text(QStringLiteral("aaf19d1c-cb27-4bd6-9dc3-4f7980842002"));
    case 11:
        return messages.text(QStringLiteral("4e898420-04ec-462b-8241-0b0eee32baf6"));
    case 12:
        return messages.text(QStringLiteral("32078791-758a-4aa6-90e6-26ef1a8b1f07"));
    }
    // Fallback for an index outside 0..12, which the 13-entry table does not produce.
    return category.name;
}

} // namespace duvuved
