#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// The cardinal plural categories of the standard plural rules; the text forms are the
// lower-case names used in plural messages ("zero", "one", "two", "few", "many", "other").
enum class PluralCategory { Zero, One, Two, Few, Many, Other };

QString toString(PluralCategory category);
std::optional<PluralCategory> pluralCategoryFromString(QStringView text);

// The cardinal plural category of a count in a language.
//  - French: "one" when the integer part is 0 or 1, "many" for whole non-zero multiples of a
//    million, "other" for everything else.
//  - English (and any language without rules of its own): "one" for exactly 1, else "other".
PluralCategory pluralCategory(QLocale::Language language, double count);

} // namespace duvuved
