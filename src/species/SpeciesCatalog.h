/*
 * Holds one language's built-in groups and species in table order, with two text fields alongside.
 * It declares lookups by id that return the first matching entry by value.
 */
#pragma once

#include "Species.h"
#include "SpeciesGroup.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// One language's built-in catalog table.
struct SpeciesCatalog
{
    QString version;
    QString lastUpdated;
    QList<SpeciesGroup> groups;
    QList<Species> species;

    bool operator==(const SpeciesCatalog &) const = default;

    std::optional<SpeciesGroup> groupById(QStringView id) const;
    std::optional<Species> speciesById(QStringView id) const;
};

} // namespace duvuved
