/*
 * Converts CategoryMode to and from its text form. Parsing is exact and case-sensitive, so
 * "simple" gives none.
 */
#include "CategoryMode.h"

namespace duvuved {

QString toString(CategoryMode mode)
{
    return mode == CategoryMode::Detailed ? QStringLiteral("DETAILED") : QStringLiteral("SIMPLE");
}

std::optional<CategoryMode> categoryModeFromString(QStringView text)
{
    if (text == u"SIMPLE")
        return CategoryMode::Simple;
    if (text == u"DETAILED")
        return CategoryMode::Detailed;
    return std::nullopt;
}

} // namespace duvuved
