#pragma once

#include "RecordLayout.h"
#include "SpeciesGroupChanges.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace duvuved {

// One taxonomic group of the species catalog.
struct SpeciesGroup
{
    // None only for a record read from a file without one, until the catalog adds it.
    std::optional<QString> id;
    QString type; // "fauna" or "flora"; see SpeciesType
    int sortOrder = 0;
    QString color; // "#RRGGBB"
    QString name;
    std::optional<QString> description; // a missing description reads as empty text
    // Member order of the record and members this program does not know; see RecordLayout.
    RecordLayout layout;

    bool operator==(const SpeciesGroup &) const = default;

    // A group as the species manager adds it: members type, name, description, color,
    // sortOrder (the catalog appends the id).
    static SpeciesGroup makeCustom(const QString &type, const QString &name,
                                   const QString &description, const QString &color, int sortOrder);
    // A group record of a file; none when `value` is not a JSON object. Members of the wrong
    // type read as absent (empty text, order 0).
    static std::optional<SpeciesGroup> fromJson(const nlohmann::ordered_json &value);
    // The record with its members in layout order; a new group's members in the built-in
    // order id, type, sortOrder, color, name, description.
    nlohmann::ordered_json toJson() const;

    // Replaces the fields the changes carry; members new to the record go at the end.
    void apply(const SpeciesGroupChanges &changes);
};

} // namespace duvuved
