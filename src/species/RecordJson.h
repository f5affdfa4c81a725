#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace duvuved::recordjson {

// Reading members of catalog records from files never trusts their types: a member of the
// wrong type reads as absent.

// The text of member `key` of `object`, or none when it is missing or not a string.
std::optional<QString> text(const nlohmann::ordered_json &object, const char *key);
// The number of member `key` rounded to an int (clamped to the int range), or none when it is
// missing or not a number.
std::optional<int> integer(const nlohmann::ordered_json &object, const char *key);

nlohmann::ordered_json toJson(const QString &text);
std::optional<nlohmann::ordered_json> toJson(const std::optional<QString> &text);

} // namespace duvuved::recordjson
