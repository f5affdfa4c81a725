#pragma once

#include <QString>

namespace duvuved {

// `value` with exactly three digits after a "." : the exact value of the stored double rounded
// to the nearest thousandth, an exact tie going up, so 0.0625 gives "0.063" while 3.2345,
// stored as 3.23449999…, gives "3.234". No grouping and no exponent, however large the value.
// R's "NA" for a value that is not finite.
QString thousandthsText(double value);

} // namespace duvuved
