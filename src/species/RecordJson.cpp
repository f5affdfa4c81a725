#include "RecordJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace duvuved::recordjson {

std::optional<QString> text(const nlohmann::ordered_json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get_ref<const std::string &>());
}

std::optional<int> integer(const nlohmann::ordered_json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    const double value = it->get<double>();
    if (!std::isfinite(value))
        return std::nullopt;
    return int(std::clamp(std::round(value), low, high));
}

nlohmann::ordered_json toJson(const QString &text)
{
    return text.toStdString();
}

std::optional<nlohmann::ordered_json> toJson(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return toJson(*text);
}

} // namespace duvuved::recordjson
