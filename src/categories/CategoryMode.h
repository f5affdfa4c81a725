#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// The kind of built-in set in use; the text forms are "SIMPLE" and "DETAILED".
enum class CategoryMode { Simple, Detailed };

QString toString(CategoryMode mode);
std::optional<CategoryMode> categoryModeFromString(QStringView text);

} // namespace duvuved
