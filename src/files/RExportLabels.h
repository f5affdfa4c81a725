#pragma once

#include "categories/Category.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// The labels the R scripts know the built-in categories by: fixed French words without
// accents, whatever the interface language and whatever the user renamed the category to.
std::optional<QString> rLabelForCategoryId(QStringView id);

// The label a cell of `category` is written with: its R label for a built-in category, the
// name stored with the cell for any other.
QString rCategoryLabel(const Category &category);

} // namespace duvuved
