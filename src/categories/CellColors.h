#pragma once

#include <QColor>
#include <QString>

namespace duvuved {

// WCAG relative luminance of 0..255 channels.
double relativeLuminance(double r, double g, double b);

// "white" or "black" text over a category colour written rgb(...) or rgba(...): white below a
// luminance of 0.5, so mid-tone colours get white text. "black" for any other form.
QString contrastTextColor(const QString &color);

// The fill of a cell shown in preview, more opaque than the category's own: an rgba colour
// gets 0.3 more alpha (at most 1), an rgb colour alpha 0.8, any other colour alpha 0xCC.
// Invalid when the colour cannot be read.
QColor previewFillColor(const QString &color);

} // namespace duvuved
