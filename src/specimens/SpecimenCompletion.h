#pragma once

#include "Specimen.h"

namespace duvuved {

class SpeciesProvider;

// A loaded specimen without a group name or colour takes group, group identifier and colour
// from the catalog entry of its species' group. The species is found by its identifier, or,
// for a specimen without one, by its name (which matches only a species whose identifier is
// that name). A specimen whose species or group the catalog does not hold stays as given.
void completeFromCatalog(Specimen &specimen, const SpeciesProvider &catalog);

} // namespace duvuved
