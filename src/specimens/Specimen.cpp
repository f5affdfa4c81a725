/*
 * Converts a specimen type to and from its text form; parsing is case-sensitive, and any other
 * text gives no type.
 */
#include "Specimen.h"

namespace duvuved {

QString toString(SpecimenType type)
{
    return type == SpecimenType::Flora ? QStringLiteral("flora") : QStringLiteral("fauna");
}

std::optional<SpecimenType> specimenTypeFromString(QStringView text)
{
    if (text == u"fauna")
        return SpecimenType::Fauna;
    if (text == u"flora")
        return SpecimenType::Flora;
    return std::nullopt;
}

} // namespace duvuved
