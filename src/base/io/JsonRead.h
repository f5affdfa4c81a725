#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

namespace duvuved::jsonread {

// Reading JSON that came from a file never trusts a member's type: each reader gives none for
// a value of another type (or no value at all), and the caller decides what that means: an
// invalid member, a default, or a file that cannot be read.

using Json = nlohmann::ordered_json;

// The member `key` of `object`, or null when it is absent or JSON null (a null member counts
// as absent) or when `object` is not an object.
const Json *member(const Json &object, const char *key);

// A number. JSON numbers are finite once read, but the double conversion of a large integer
// is checked all the same.
std::optional<double> number(const Json *value);
// A whole number within [low, high].
std::optional<qint64> wholeNumber(const Json *value, qint64 low, qint64 high);
// A number rounded to the nearest int and clamped to the int range.
std::optional<int> roundedInt(const Json *value);
std::optional<QString> text(const Json *value);
std::optional<bool> boolean(const Json *value);

// How a value stands as a list that may hold at most a given number of elements.
enum class ArrayCheck { Fits, NotArray, TooLong };

// Whether `value` is an array of at most `cap` elements, so a file cannot make a reader walk
// or reserve more than the program allows.
ArrayCheck checkArray(const Json &value, qsizetype cap);

} // namespace duvuved::jsonread
