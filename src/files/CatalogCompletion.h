#pragma once

#include "species/Species.h"
#include "species/SpeciesGroup.h"
#include "specimens/Specimen.h"

#include <QList>

namespace duvuved {

class SpeciesProvider;

// The groups and species that loaded specimens refer to and the catalog lacks, made from
// what the specimens carry. Built-in groups the user deleted are not brought back.
struct CatalogCompletion
{
    QList<SpeciesGroup> groups;
    QList<Species> species;

    bool isEmpty() const { return groups.isEmpty() && species.isEmpty(); }
    bool operator==(const CatalogCompletion &) const = default;

    // Walks `specimens` in order; for each group id and each species (by id, or by name and
    // group id when it has none) the last specimen's data counts.
    static CatalogCompletion missingFrom(const QList<Specimen> &specimens,
                                         const SpeciesProvider &catalog);
    // Appends the missing groups and species to the catalog's custom lists.
    static void complete(SpeciesProvider &catalog, const QList<Specimen> &specimens);
};

} // namespace duvuved
