/*
 * Converts doubles to and from text. writeNumberText lays out the shortest round-trip digits in
 * the plain, fractional or exponential form that ECMAScript uses, and numberText wraps it in a
 * std::string. readNumberText checks the decimal grammar itself before handing the digits to
 * std::from_chars. Writing needs a buffer of at least kNumberTextCapacity characters.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace duvuved {

namespace {

char *writeDigits(char *out, const char *digits, int count)
{
    std::memcpy(out, digits, size_t(count));
    return out + count;
}

char *writeZeros(char *out, int count)
{
    std::memset(out, '0', size_t(count));
    return out + count;
}

bool isAsciiBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

char *writeNumberText(char *out, double value)
{
    if (std::isnan(value))
        return writeDigits(out, "NaN", 3);
    // Negative zero compares equal to zero, so it is written as "0" with no sign.
    if (value == 0)
        return writeDigits(out, "0", 1);
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    if (std::isinf(value))
        return writeDigits(out, "Infinity", 8);

    // Whole numbers below 2^53 are their own shortest text.
    if (value < 9007199254740992.0 && value == std::floor(value))
        return std::to_chars(out, out + kNumberTextCapacity, std::int64_t(value)).ptr;

    // The shortest round-trip digits come as d.ddde±x; take the digits and the exponent apart
    // and lay them out again as ECMAScript does.
    char scientific[kNumberTextCapacity];
    const char *end = std::to_chars(scientific, scientific + sizeof scientific, value,
                                    std::chars_format::scientific)
                          .ptr;
    char digits[20];
    int k = 0;
    const char *p = scientific;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.')
            digits[k++] = *p;
    }
    int exponent = 0;
    // Here p stands on the 'e'. Integer from_chars takes a leading '-' but not '+', so a '+' is
    // skipped before the exponent is read.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    const int n = exponent + 1; // value = 0.digits × 10^n

    // Worked cases: 1.5e20 gives digits "15" and n = 21, so it is written as 15 followed by 19
    // zeros. 123.456 gives k = 6 and n = 3, so "123.456". 1.23e-4 gives n = -3, so "0.000123".
    // 1.5e-7 gives n = -6 and falls to the exponential form "1.5e-7". 1e21 gives n = 22, so
    // "1e+21".
    if (k <= n && n <= 21)
        return writeZeros(writeDigits(out, digits, k), n - k);
    if (0 < n && n <= 21) {
        out = writeDigits(out, digits, n);
        *out++ = '.';
        return writeDigits(out, digits + n, k - n);
    }
    if (-6 < n && n <= 0) {
        *out++ = '0';
        *out++ = '.';
        return writeDigits(writeZeros(out, -n), digits, k);
    }
    *out++ = digits[0];
    if (k > 1) {
        *out++ = '.';
        out = writeDigits(out, digits + 1, k - 1);
    }
    *out++ = 'e';
    *out++ = n - 1 < 0 ? '-' : '+';
    return std::to_chars(out, out + 8, std::abs(n - 1)).ptr;
}

std::string numberText(double value)
{
    char buffer[kNumberTextCapacity];
    return std::string(buffer, writeNumberText(buffer, value));
}

std::optional<double> readNumberText(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    // Surrounding ASCII blanks are ignored, and text that is empty or all blank reads as 0.
    while (begin < end && isAsciiBlank(text[begin]))
        ++begin;
    while (end > begin && isAsciiBlank(text[end - 1]))
        --end;
    if (begin == end)
        return 0.0;

    // Check the whole grammar first: from_chars alone would also take "inf" and "nan".
    const char *const first = text.data() + begin;
    const char *const last = text.data() + end;
    const char *p = first;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    const char *const mantissa = p;
    int intDigits = 0;
    int fracDigits = 0;
    int leadingFractionZeros = -1; // zeros after the point before the first non-zero digit
    bool nonZero = false;
    int firstNonZeroIntPos = -1;
    for (; p != last && isDigit(*p); ++p, ++intDigits) {
        if (*p != '0' && !nonZero) {
            nonZero = true;
            firstNonZeroIntPos = intDigits;
        }
    }
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p, ++fracDigits) {
            if (*p != '0' && !nonZero) {
                nonZero = true;
                leadingFractionZeros = fracDigits;
            }
        }
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    long long exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p != last && *p == '-';
        if (p != last && (*p == '+' || *p == '-'))
            ++p;
        if (p == last || !isDigit(*p))
            return std::nullopt;
        for (; p != last && isDigit(*p); ++p) {
            // The exponent stops growing at 100000000, which keeps it from overflowing while
            // staying far past any exponent a double can reach.
            if (exponent < 100000000)
                exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (p != last)
        return std::nullopt;

    double value = 0;
    // from_chars does not take a leading '+', so parsing starts after either sign and the sign is
    // applied to the result.
    const auto result = std::from_chars(mantissa, last, value);
    if (result.ec == std::errc() && result.ptr == last)
        return negative ? -value : value;
    if (result.ec != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of range: too small to hold reads as zero, too large is not a number we keep.
    // The decimal magnitude is where the first non-zero digit stands, shifted by the exponent.
    const long long magnitude =
        (firstNonZeroIntPos >= 0 ? intDigits - firstNonZeroIntPos : -leadingFractionZeros) +
        exponent;
    if (magnitude <= 0)
        return negative ? -0.0 : 0.0;
    return std::nullopt;
}

} // namespace duvuved
