#pragma once

#include "AnalysisFileMessage.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <utility>

namespace duvuved::analysisjson {

// Reading an analysis file never trusts a member's type: each accessor gives none for a
// member of another type, and the caller decides what that means.

using Json = nlohmann::ordered_json;

// Raised inside the reader when the file cannot be read at all; readAnalysisFile turns it
// into its error result.
struct ReadFailure
{
    AnalysisFileMessage message;
};

// The member `key` of `object`, or null when it is absent or JSON null (a null member counts
// as absent) or when `object` is not an object.
inline const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

// A number (JSON numbers are always finite once read, but a double conversion of a large
// integer is checked all the same).
inline std::optional<double> number(const Json *value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    const double result = value->get<double>();
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

// A whole number within [low, high].
inline std::optional<qint64> wholeNumber(const Json *value, qint64 low, qint64 high)
{
    const std::optional<double> result = number(value);
    if (!result || *result != std::floor(*result) || *result < double(low) ||
        *result > double(high))
        return std::nullopt;
    return qint64(*result);
}

inline std::optional<QString> text(const Json *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get_ref<const std::string &>());
}

inline std::optional<bool> boolean(const Json *value)
{
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

inline ReadFailure failure(const QString &id, QVariantMap values = {})
{
    return ReadFailure{AnalysisFileMessage{id, std::move(values)}};
}

} // namespace duvuved::analysisjson
