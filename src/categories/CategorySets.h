#pragma once

#include "Category.h"
#include "CategoryMode.h"

#include <QList>
#include <QStringView>

#include <optional>

namespace duvuved {

// The built-in category sets. Their ids are fixed: files use them as the link to these sets.
// The detailed set holds all 13 built-in categories; the simple set is its first three and
// "Others", which ends both.
QList<Category> simpleCategorySet();
QList<Category> detailedCategorySet();
QList<Category> categorySet(CategoryMode mode);

// Position of `id` in the detailed set (0..12), none for any other id.
std::optional<int> builtInCategoryIndex(QStringView id);
bool isDefaultCategory(const Category &category);

// "DETAILED" when at least 10 of the 13 detailed ids are in the list, else "SIMPLE".
CategoryMode detectCategoryMode(const QList<Category> &categories);

// A list is custom when it holds an id that is not built in, or when its length is more than
// one away from both 4 and 13.
bool isCustomCategorySet(const QList<Category> &categories);

} // namespace duvuved
