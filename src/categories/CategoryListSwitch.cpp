/*
 * Computes the result of toggling between the simple and detailed lists: the other built-in set
 * plus any category the cells use that it lacks.
 */
#include "CategoryListSwitch.h"

#include "CategorySets.h"

#include <QSet>

namespace duvuved {

CategoryListSwitch switchCategoryList(CategoryMode current, const CellCategories &cells)
{
    CategoryListSwitch result;
    result.mode = current == CategoryMode::Simple ? CategoryMode::Detailed : CategoryMode::Simple;
    result.categories = categorySet(result.mode);
    // When every painted category already fits the target set, preserved stays false and the list
    // is the bare set.
    if (cellCategoriesFitSet(cells, result.categories))
        return result;
    result.preserved = true;
    QSet<QString> listed;
    for (const Category &category : std::as_const(result.categories))
        listed.insert(category.id);
    // forEach visits the cells in ascending number order.
    cells.forEach([&](int, const Category &category) {
        // Ids already listed, whether from the set or an earlier cell, are skipped.
        if (listed.contains(category.id))
            return;
        listed.insert(category.id);
        result.categories.append(category);
    });
    return result;
}

} // namespace duvuved
