/*
 * Converts plural categories to and from their lower-case names through one table. It also picks
 * the cardinal category of a count: French has its own rule, and every other language uses the
 * English rule.
 */
#include "PluralRules.h"

#include <array>
#include <cmath>

namespace duvuved {

namespace {

struct CategoryName
{
    PluralCategory category;
    const char *name;
};

// Both directions of the name conversion search this table, so these six names are the only texts
// pluralCategoryFromString accepts. The match is case-sensitive, so "One" gives nullopt.
constexpr std::array<CategoryName, 6> kNames{{
    {PluralCategory::Zero, "zero"},
    {PluralCategory::One, "one"},
    {PluralCategory::Two, "two"},
    {PluralCategory::Few, "few"},
    {PluralCategory::Many, "many"},
    {PluralCategory::Other, "other"},
}};

} // namespace

QString toString(PluralCategory category)
{
    for (const auto &entry : kNames) {
        if (entry.category == category)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("other");
}

std::optional<PluralCategory> pluralCategoryFromString(QStringView text)
{
    for (const auto &entry : kNames) {
        if (text == QLatin1String(entry.name))
            return entry.category;
    }
    return std::nullopt;
}

PluralCategory pluralCategory(QLocale::Language language, double count)
{
    // NaN and the infinities go straight to "other".
    if (!std::isfinite(count))
        return PluralCategory::Other;
    const double magnitude = std::fabs(count);
    const double integerPart = std::floor(magnitude);
    // The sign is dropped first, so -1 and 1 fall in the same category. whole is false for 1.5.
    const bool whole = integerPart == magnitude;

    if (language == QLocale::French) {
        // Only the integer part matters here, so 0.5 and 1.5 are both "one" in French.
        if (integerPart == 0.0 || integerPart == 1.0)
            return PluralCategory::One;
        // 2000000 gives "many", while 2500000 and 1000000.5 give "other".
        if (whole && std::fmod(integerPart, 1e6) == 0.0)
            return PluralCategory::Many;
        return PluralCategory::Other;
    }
    return (whole && integerPart == 1.0) ? PluralCategory::One : PluralCategory::Other;
}

} // namespace duvuved
