/*
 * Each reader takes the pointer that member gives, so an absent member, a JSON null and a value of
 * the wrong type all come out as nullopt alike. wholeNumber and roundedInt build on number and
 * share its finiteness check.
 */
#include "JsonRead.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace duvuved::jsonread {

const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<double> number(const Json *value)
{
    if (!value || !value->is_number())
        return std::nullopt;
    const double result = value->get<double>();
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

std::optional<qint64> wholeNumber(const Json *value, qint64 low, qint64 high)
{
    const std::optional<double> result = number(value);
    // A value with a fraction is refused rather than cut: with [0, 10], 3.0 gives 3 and 3.5 gives
    // none. The bounds are compared as doubles.
    if (!result || *result != std::floor(*result) || *result < double(low) ||
        *result > double(high))
        return std::nullopt;
    return qint64(*result);
}

std::optional<int> roundedInt(const Json *value)
{
    const std::optional<double> result = number(value);
    if (!result)
        return std::nullopt;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Rounding comes before clamping, half away from zero, so 2.5 gives 3. A value such as 1e12
    // clamps to the int maximum, so the int conversion never leaves the range.
    return int(std::clamp(std::round(*result), low, high));
}

std::optional<QString> text(const Json *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get_ref<const std::string &>());
}

std::optional<bool> boolean(const Json *value)
{
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

ArrayCheck checkArray(const Json &value, qsizetype cap)
{
    if (!value.is_array())
        return ArrayCheck::NotArray;
    // A negative cap lets no array fit, not even an empty one. The check comes before the size_t
    // conversion of cap.
    if (cap < 0 || value.size() > size_t(cap))
        return ArrayCheck::TooLong;
    return ArrayCheck::Fits;
}

} // namespace duvuved::jsonread
