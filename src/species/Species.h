#pragma once

#include "RecordLayout.h"
#include "SpeciesChanges.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace duvuved {

// One species of the catalog (or a species-level entry such as "Others").
struct Species
{
    // None for a custom species restored from specimens that carried no species identifier.
    std::optional<QString> id;
    QString groupId;
    QString name;
    // Member order of the record and members this program does not know; see RecordLayout.
    RecordLayout layout;

    bool operator==(const Species &) const = default;

    // A species as the species manager adds it: members name, groupId (the catalog appends
    // the id).
    static Species makeCustom(const QString &name, const QString &groupId);
    // A species record of a file; none when `value` is not a JSON object. Members of the
    // wrong type read as absent.
    static std::optional<Species> fromJson(const nlohmann::ordered_json &value);
    // The record with its members in layout order; a new species' members in the built-in
    // order id, groupId, name.
    nlohmann::ordered_json toJson() const;

    // Replaces the fields the changes carry; members new to the record go at the end.
    void apply(const SpeciesChanges &changes);
};

} // namespace duvuved
