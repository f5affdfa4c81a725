#pragma once

#include "RecordLayout.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace duvuved {

// A built-in group or species the user renamed; the new name holds in every language.
struct RenamedItem
{
    QString id;
    QString type; // "species" or "group"; see CatalogEntryType
    QString newName;
    QString originalName; // the name displayed just before this rename
    // Member order of the record and members this program does not know; see RecordLayout.
    RecordLayout layout;

    bool operator==(const RenamedItem &) const = default;

    // An item with the members id, type, newName, originalName in this order.
    static RenamedItem make(const QString &id, const QString &type, const QString &newName,
                            const QString &originalName);
    // An item of a file; none when `value` is not a JSON object. Members of the wrong type
    // read as empty text.
    static std::optional<RenamedItem> fromJson(const nlohmann::ordered_json &value);
    nlohmann::ordered_json toJson() const;
};

} // namespace duvuved
