/*
 * Builds the message identifiers of a kind and hands out the two fixed kind descriptions that
 * sections keep by reference.
 */
#include "SpecimenKind.h"

namespace duvuved {

QString SpecimenKind::speciesKey(QStringView item) const
{
    // Example: name "flora" and item "title" give "section.floraSpecies.title".
    return QStringLiteral("section.%1Species.%2").arg(name, item);
}

QString SpecimenKind::specimensKey(QStringView item) const
{
    return QStringLiteral("section.%1Specimens.%2").arg(name, item);
}

const SpecimenKind &SpecimenKind::of(SpecimenType type)
{
    // Both statics are built on the first call and live until the program ends, so the returned
    // references stay valid for the sections that store them.
    static const SpecimenKind fauna{.type = SpecimenType::Fauna,
                                    .groupType = SpeciesType::Fauna,
                                    .name = QStringLiteral("fauna"),
                                    .glyph = QStringLiteral("gps_fixed"),
                                    .measure = Measure::Individuals,
                                    .speciesHeadingRole = Theme::TextRole::Body,
                                    .speciesFieldWhenEmpty = false};
    static const SpecimenKind flora{.type = SpecimenType::Flora,
                                    .groupType = SpeciesType::Flora,
                                    .name = QStringLiteral("flora"),
                                    .glyph = QStringLiteral("highlight_alt"),
                                    .measure = Measure::Area,
                                    .speciesHeadingRole = Theme::TextRole::SecondaryTitle,
                                    .speciesFieldWhenEmpty = true};
    // Any type other than Flora yields the fauna description.
    return type == SpecimenType::Flora ? flora : fauna;
}

} // namespace duvuved
