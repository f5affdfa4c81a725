#pragma once

#include "Specimen.h"

#include <QString>

#include <optional>

namespace duvuved {

// A partial Specimen for an update: the fields that hold a value replace the old ones.
// The identifier and the type are not among them: the identifier is how the store finds a
// specimen, and the type decides which list it lives in.
struct SpecimenChanges
{
    std::optional<QString> speciesName = std::nullopt;
    std::optional<QString> speciesId = std::nullopt;
    std::optional<QString> group = std::nullopt;
    std::optional<QString> groupId = std::nullopt;
    std::optional<QString> groupColor = std::nullopt;
    std::optional<SpecimenCoordinates> coordinates = std::nullopt;
    std::optional<int> roiIndex = std::nullopt;
    std::optional<QString> createdAt = std::nullopt;
    std::optional<int> abundance = std::nullopt;
    std::optional<double> area = std::nullopt;

    bool operator==(const SpecimenChanges &) const = default;

    // The specimen with the changed fields replaced.
    Specimen appliedTo(Specimen specimen) const;
};

} // namespace duvuved
