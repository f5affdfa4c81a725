/*
 * Builds a template from a chosen group and species, then stamps specimens out of that template at
 * given coordinates.
 */
#include "SpecimenTemplate.h"

namespace duvuved {

SpecimenTemplate SpecimenTemplate::make(const SpeciesGroup &group, const Species &species)
{
    SpecimenTemplate result;
    result.type = group.type;
    result.speciesName = species.name;
    result.speciesId = species.id.value_or(QString());
    result.group = group.name;
    result.groupId = group.id.value_or(QString());
    result.groupColor = group.color;
    // Any type text other than the flora text, unknown text included, gets abundance 1 and an
    // empty coordinate list.
    if (group.type != toString(SpecimenType::Flora)) {
        result.abundance = 1;
        result.coordinates = QList<QPointF>();
    }
    return result;
}

Specimen SpecimenTemplate::makeSpecimen(const SpecimenCoordinates &coordinates) const
{
    Specimen specimen;
    // A type text that does not parse falls back to fauna, so that specimen also gets an
    // abundance.
    specimen.type = specimenTypeFromString(type).value_or(SpecimenType::Fauna);
    specimen.speciesName = speciesName;
    specimen.speciesId = speciesId;
    specimen.group = group;
    specimen.groupId = groupId;
    specimen.groupColor = groupColor;
    specimen.coordinates = coordinates;
    if (specimen.type == SpecimenType::Fauna)
        specimen.abundance = abundance.value_or(1);
    return specimen;
}

} // namespace duvuved
