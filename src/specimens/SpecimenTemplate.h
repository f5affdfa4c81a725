#pragma once

#include "Specimen.h"
#include "species/Species.h"
#include "species/SpeciesGroup.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace duvuved {

// What the next specimen is made of: the chosen group and species. The canvas layers copy it
// into every specimen they record.
struct SpecimenTemplate
{
    QString type; // the group's type, "fauna" or "flora"
    QString speciesName;
    QString speciesId;
    QString group;
    QString groupId;
    QString groupColor;
    std::optional<int> abundance;              // 1 unless the group is a flora group
    std::optional<QList<QPointF>> coordinates; // empty unless the group is a flora group

    bool operator==(const SpecimenTemplate &) const = default;

    // The template for a species of a group. Whether the species belongs to the group is not
    // checked: the selection views clear the species whenever the group changes.
    static SpecimenTemplate make(const SpeciesGroup &group, const Species &species);

    // A specimen of this template at the coordinates, ready for the store to number; flora
    // specimens carry no abundance, fauna ones the template's (1 when it has none).
    Specimen makeSpecimen(const SpecimenCoordinates &coordinates) const;
};

} // namespace duvuved
