#pragma once

#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"

#include <QSize>

namespace duvuved::bench {

// A locked quadrat over most of a surface of `surface`, a 50 × 50 grid on it and a third of
// its cells painted with the simple categories. Returns the quadrat.
inline SelectionArea paintThirdOfAGrid(QSize surface, SelectionProvider &selection,
                                       GridProvider &grid, CategoryProvider &categories)
{
    const SelectionArea area{surface.width() * 0.08, surface.height() * 0.06,
                             surface.width() * 0.84, surface.height() * 0.88};
    selection.setSelection(area);
    selection.setIsLocked(true);
    grid.setGrid({50, 50});
    const QList<Category> set = simpleCategorySet();
    categories.setCategories(set);
    CellCategories painted;
    for (int number = 1; number <= 2500; number += 3)
        painted.insert(number, set.at(number % 2 == 0 ? 3 : 0));
    categories.setCellCategories(painted);
    return area;
}

} // namespace duvuved::bench
