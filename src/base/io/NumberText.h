#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duvuved {

// Numbers in files and outline paths are written as ECMAScript prints them: the shortest text
// that reads back to the same double, integers without a point, a leading minus for negative
// values, and exponent form ("1e-7", "1e+21") only below 1e-6 or from 1e21 upward. -0 is "0";
// NaN and the infinities come out as "NaN", "Infinity" and "-Infinity", which no JSON reader
// accepts, so writers of files must not hand them in.

// Room enough for every text writeNumberText produces (the longest has 25 characters).
inline constexpr int kNumberTextCapacity = 32;

// Writes the text of `value` at `out`, which has kNumberTextCapacity bytes, and returns the end.
char *writeNumberText(char *out, double value);

std::string numberText(double value);

// Reads a decimal number the way ECMAScript's Number() reads text, limited to finite decimals:
// blanks around it are skipped, an empty or blank text is 0, an optional sign, digits with an
// optional point and fraction (".5" and "1." included), an optional exponent. Anything else
// ("1,5", "0x10", "NaN", "Infinity") and values beyond the double range ("1e999") give none;
// values too small to hold ("1e-999") read as zero.
std::optional<double> readNumberText(std::string_view text);

} // namespace duvuved
