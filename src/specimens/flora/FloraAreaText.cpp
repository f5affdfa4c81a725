/*
 * Writes an area held in cm²: below 1 it is multiplied by 100, so 0.5 gives "50.0 mm²" and 3 gives
 * "3.00 cm²".
 */
#include "FloraAreaText.h"

namespace duvuved {

QString floraAreaText(std::optional<double> area)
{
    const double value = area.value_or(0);
    if (value < 1)
        return QString::number(value * 100, 'f', 1) + QStringLiteral(" mm²");
    return QString::number(value, 'f', 2) + QStringLiteral(" cm²");
}

} // namespace duvuved
