#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace duvuved::recordjson {

// Writing members of catalog records. Reading them goes through the readers of
// base/io/JsonRead.h, so a member of the wrong type reads as absent.

nlohmann::ordered_json toJson(const QString &text);
std::optional<nlohmann::ordered_json> toJson(const std::optional<QString> &text);

// Members that several kinds of catalog record hold.
inline constexpr const char *kId = "id";
inline constexpr const char *kType = "type";
inline constexpr const char *kName = "name";

} // namespace duvuved::recordjson
