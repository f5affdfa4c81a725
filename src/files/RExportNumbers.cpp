#include "RExportNumbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace duvuved {

namespace {

// A double has at most 1074 digits after the point and 309 before it, so this many fraction
// digits write its exact value, and the buffer holds them all.
constexpr int kExactFractionDigits = 1074;
constexpr int kBufferSize = 1500;

} // namespace

QString thousandthsText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("NA");
    // Rounding is done on the exact decimal expansion, never on a scaled binary product that
    // could land on the wrong side of a half.
    char buffer[kBufferSize];
    const auto [end, ec] = std::to_chars(buffer, buffer + kBufferSize, std::fabs(value),
                                         std::chars_format::fixed, kExactFractionDigits);
    if (ec != std::errc())
        return QStringLiteral("NA");
    const std::string exact(buffer, end);
    const std::size_t point = exact.find('.');
    // Integer part and the first three fraction digits, as one run of digits.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, 3);
    // The exact expansion is at or past the half exactly when its fourth digit is 5 or more.
    if (exact[point + 4] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string text = digits.substr(0, digits.size() - 3) + '.' + digits.substr(digits.size() - 3);
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace duvuved
