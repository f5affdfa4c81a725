#pragma once

#include <QString>

#include <optional>

namespace duvuved {

// A partial SpeciesGroup for an update: the fields that hold a value replace the old ones.
struct SpeciesGroupChanges
{
    std::optional<QString> type = std::nullopt;
    std::optional<QString> name = std::nullopt;
    std::optional<QString> description = std::nullopt;
    std::optional<QString> color = std::nullopt;
    std::optional<int> sortOrder = std::nullopt;

    bool operator==(const SpeciesGroupChanges &) const = default;
};

} // namespace duvuved
