/*
 * Turns typed or loaded text into grid dimensions and holds every dimension and grid to
 * 1..kMaxGridDimension.
 */
#include "GridDimensions.h"

#include <algorithm>

namespace duvuved {

int clampGridDimension(int value)
{
    return std::clamp(value, 1, kMaxGridDimension);
}

GridDimensions clampGrid(const GridDimensions &grid)
{
    return {clampGridDimension(grid.rows), clampGridDimension(grid.cols)};
}

int gridDimensionFromText(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        negative = text[at] == u'-';
        ++at;
    }
    long long value = 0;
    bool anyDigit = false;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        anyDigit = true;
        // Past the bound the exact value no longer matters; stop before it can overflow.
        value = std::min<long long>(value * 10 + (text[at].unicode() - u'0'), 1'000'000);
    }
    // No digits, as in "abc" or a lone "-", or a zero such as "-0", gives the default 15.
    if (!anyDigit || value == 0)
        return kDefaultGridDimension;
    // The sign matters only until the clamp: " -7x" reads 7, becomes -7 and ends as 1.
    return clampGridDimension(int(negative ? -value : value));
}

} // namespace duvuved
