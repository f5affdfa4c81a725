/*
 * Applies a partial update field by field: a change holding a value overwrites the copy, an empty
 * one leaves it.
 */
#include "SpecimenChanges.h"

namespace duvuved {

namespace {

template <typename T> void replace(T &field, const std::optional<T> &change)
{
    if (change)
        field = *change;
}

// Optional fields take the whole change, so an update can set a value but never clear one.
template <typename T> void replace(std::optional<T> &field, const std::optional<T> &change)
{
    if (change)
        field = change;
}

} // namespace

Specimen SpecimenChanges::appliedTo(Specimen specimen) const
{
    replace(specimen.speciesName, speciesName);
    replace(specimen.speciesId, speciesId);
    replace(specimen.group, group);
    replace(specimen.groupId, groupId);
    replace(specimen.groupColor, groupColor);
    replace(specimen.coordinates, coordinates);
    replace(specimen.roiIndex, roiIndex);
    replace(specimen.createdAt, createdAt);
    replace(specimen.abundance, abundance);
    replace(specimen.area, area);
    return specimen;
}

} // namespace duvuved
