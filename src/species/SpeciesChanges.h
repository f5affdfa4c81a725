#pragma once

#include <QString>

#include <optional>

namespace duvuved {

// A partial Species for an update: the fields that hold a value replace the old ones.
struct SpeciesChanges
{
    std::optional<QString> name = std::nullopt;
    std::optional<QString> groupId = std::nullopt;

    bool operator==(const SpeciesChanges &) const = default;
};

} // namespace duvuved
