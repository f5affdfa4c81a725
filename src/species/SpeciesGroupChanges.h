#pragma once

#include <QString>

#include <optional>

namespace duvuved {

// A partial SpeciesGroup for an update: the fields that hold a value replace the old ones.
struct SpeciesGroupChanges
{
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> color;
    std::optional<int> sortOrder;

    bool operator==(const SpeciesGroupChanges &) const = default;
};

} // namespace duvuved
