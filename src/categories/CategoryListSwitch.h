#pragma once

#include "Category.h"
#include "CategoryMode.h"
#include "CellCategories.h"

#include <QList>

namespace duvuved {

// What switching between the simple and the detailed built-in list gives: the other built-in
// set, followed by the categories the cells use that the set lacks, so that no painted cell
// loses its category from the list.
struct CategoryListSwitch
{
    CategoryMode mode = CategoryMode::Simple; // the mode switched to
    QList<Category> categories;
    bool preserved = false; // categories in use were appended to the built-in set

    bool operator==(const CategoryListSwitch &) const = default;
};

// Switches away from `current`. The categories kept are taken once each, in the order of the
// cells' numbers, with the record stored in the first cell that holds them.
CategoryListSwitch switchCategoryList(CategoryMode current, const CellCategories &cells);

} // namespace duvuved
