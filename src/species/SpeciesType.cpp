/*
 * Maps SpeciesType to "fauna" or "flora" and back. Parsing is exact and case-sensitive, and any
 * other text gives no value.
 */
#include "SpeciesType.h"

namespace duvuved {

QString toString(SpeciesType type)
{
    return type == SpeciesType::Fauna ? QStringLiteral("fauna") : QStringLiteral("flora");
}

std::optional<SpeciesType> speciesTypeFromString(QStringView text)
{
    if (text == QLatin1String("fauna"))
        return SpeciesType::Fauna;
    if (text == QLatin1String("flora"))
        return SpeciesType::Flora;
    return std::nullopt;
}

} // namespace duvuved
