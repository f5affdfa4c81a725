#pragma once

#include "RecordLayout.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace duvuved {

// A built-in group or species the user deleted.
struct DeletedEntry
{
    QString id;
    QString type;      // "species" or "group"; see CatalogEntryType
    QString name;      // the name displayed when it was deleted
    QString deletedAt; // ISO 8601 UTC with milliseconds, e.g. "2025-06-28T09:15:00.000Z"
    // Member order of the record and members this program does not know; see RecordLayout.
    RecordLayout layout;

    bool operator==(const DeletedEntry &) const = default;

    // An entry with the members id, type, name, deletedAt in this order.
    static DeletedEntry make(const QString &id, const QString &type, const QString &name,
                             const QString &deletedAt);
    // An entry of a file; none when `value` is not a JSON object. Members of the wrong type
    // read as empty text.
    static std::optional<DeletedEntry> fromJson(const nlohmann::ordered_json &value);
    nlohmann::ordered_json toJson() const;
};

} // namespace duvuved
