/*
 * Prints doubles in ECMAScript's shortest round-trip form and reads decimal text back.
 * writeNumberText handles NaN, zero, sign and infinity first, and prints whole numbers below 2^53
 * as integers. Every other value goes through the scientific form of std::to_chars. Its digits and
 * exponent are taken apart and laid out as plain, fractional, leading-zero or exponent text.
 * readNumberText trims blanks and checks the whole grammar by hand before std::from_chars converts
 * the number. When from_chars reports out of range, isUnderflow decides between a signed zero and
 * no value.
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

// For a well-formed decimal that from_chars found out of range: whether it is too small
// rather than too large. The decimal magnitude is where the first non-zero digit stands,
// shifted by the exponent.
bool isUnderflow(const char *p, const char *last)
{
    long long magnitude = 0;
    bool seenNonZero = false;
    for (; p != last && isDigit(*p); ++p) {
        seenNonZero = seenNonZero || *p != '0';
        // Counts integer digits from the first non-zero one on, so "00120" gives 3.
        magnitude += seenNonZero ? 1 : 0;
    }
    if (p != last && *p == '.') {
        // Each leading zero of the fraction lowers the magnitude, and the first non-zero digit
        // stops this loop: "0.001" gives -2.
        for (++p; p != last && isDigit(*p) && !seenNonZero; ++p) {
            if (*p != '0')
                seenNonZero = true;
            else
                --magnitude;
        }
        while (p != last && isDigit(*p))
            ++p;
    }
    long long exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = *p == '-';
        if (*p == '+' || *p == '-')
            ++p;
        // The grammar was checked beforehand, so only exponent digits remain here.
        for (; p != last; ++p) {
            // Growth stops past 1e9, which keeps the sum from overflowing yet stays far beyond any
            // double's range.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    // "1e-999" gives 1 - 999 ≤ 0, so it underflows; "1e999" gives 1000, so it overflows.
    return magnitude + exponent <= 0;
}

} // namespace

char *writeNumberText(char *out, double value)
{
    if (std::isnan(value))
        return writeDigits(out, "NaN", 3);
    // -0 also compares equal to 0, so it prints "0".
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
    // A shortest round-trip double has at most 17 significant digits.
    char digits[20];
    int k = 0;
    const char *p = scientific;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.')
            digits[k++] = *p;
    }
    int exponent = 0;
    // Skips the 'e', and a '+' too, because from_chars accepts no leading plus.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
    // For 1.5e+21 the digits are "15", so k = 2 and n = 22.
    const int n = exponent + 1; // value = 0.digits × 10^n

    // 1e20 has digits "1" and n = 21: "1" followed by 20 zeros.
    if (k <= n && n <= 21)
        return writeZeros(writeDigits(out, digits, k), n - k);
    // For 123.45 the digits are "12345" and n = 3, which gives "123.45".
    if (0 < n && n <= 21) {
        out = writeDigits(out, digits, n);
        *out++ = '.';
        return writeDigits(out, digits + n, k - n);
    }
    // For 0.00012 the digits are "12" and n = -3, which gives "0.000" then "12".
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
    const char *first = text.data();
    const char *last = first + text.size();
    while (first != last && isAsciiBlank(*first))
        ++first;
    while (last != first && isAsciiBlank(last[-1]))
        --last;
    // An empty or all-blank text reads as 0, as the header describes.
    if (first == last)
        return 0.0;

    // Check the whole grammar first: from_chars alone would also take "inf" and "nan".
    const bool negative = *first == '-';
    // The sign is stripped here and applied after conversion, because from_chars rejects a leading
    // '+'.
    const char *const mantissa = first + (*first == '+' || *first == '-' ? 1 : 0);
    const char *p = mantissa;
    while (p != last && isDigit(*p))
        ++p;
    ptrdiff_t digits = p - mantissa;
    if (p != last && *p == '.') {
        const char *const fraction = ++p;
        while (p != last && isDigit(*p))
            ++p;
        digits += p - fraction;
    }
    // At least one digit must stand before or after the point, so ".", "+" and "-." are rejected.
    if (digits == 0)
        return std::nullopt;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != last && (*p == '+' || *p == '-'))
            ++p;
        // An exponent needs at least one digit: "1e" and "1e+" are rejected.
        if (p == last || !isDigit(*p))
            return std::nullopt;
        while (p != last && isDigit(*p))
            ++p;
    }
    if (p != last)
        return std::nullopt;

    double value = 0;
    // Since the grammar already passed, from_chars can fail only by range.
    const auto result = std::from_chars(mantissa, last, value);
    if (result.ec == std::errc() && result.ptr == last)
        return negative ? -value : value;
    if (result.ec != std::errc::result_out_of_range)
        return std::nullopt;
    // Too small gives a zero carrying the sign; too large gives no value.
    if (isUnderflow(mantissa, last))
        return negative ? -0.0 : 0.0;
    return std::nullopt;
}

} // namespace duvuved
