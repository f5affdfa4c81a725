#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QRandomGenerator;

namespace duvuved {

// Colour conversions used when categories are edited. Category colours are written
// rgba(r, g, b, a); the colour chooser works with #rrggbb.

// "rgba(139, 0, 21, 0.4)" gives "#8b0015": every character but digits and commas is dropped,
// the first three pieces are the channels. None when they are not three integers 0..255.
std::optional<QString> rgbaToHex(const QString &color);

// "#8b0015" and 0.4 give "rgba(139, 0, 21, 0.4)". The alpha is held to 0..1. None when `hex`
// is not of the form #rrggbb.
std::optional<QString> hexToRgba(const QString &hex, double alpha = 0.5);

// Each channel drawn from 55..254, so that no channel is very dark.
QString randomCategoryColor(double alpha = 0.5, QRandomGenerator *generator = nullptr);

// The alpha written the shortest way that reads back the same ("0.5", "1", "0.45").
QString alphaText(double alpha);

// A painter colour for a category colour string: rgba(...), rgb(...), #hex or a colour name
// (paintColor, the reading every painter shares). Invalid when the string is none of these.
QColor categoryQColor(const QString &color);

} // namespace duvuved
