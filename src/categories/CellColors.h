#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace duvuved {

// WCAG relative luminance of 0..255 channels.
double relativeLuminance(double r, double g, double b);

// WCAG contrast ratio of two relative luminances, from 1 (none) to 21 (black on white).
double contrastRatio(double luminance, double otherLuminance);

// "white" or "black": the text colour with the higher contrast ratio over a category colour
// written rgb(...), rgba(...), #hex or as a name. One of the two always reaches a ratio of 4.5.
// Where the colour is laid over an opaque `background` (a button on the white panel), the
// ratio is taken over the colour it makes there; without one, the colour's own channels count
// and its alpha is ignored (a cell over the photo). "black" for a colour that cannot be read.
QString contrastTextColor(const QString &color,
                          const std::optional<QColor> &background = std::nullopt);

// The fill of a cell shown in preview, more opaque than the category's own: an rgba colour
// gets 0.3 more alpha (at most 1), an rgb colour alpha 0.8, any other colour alpha 0xCC.
// Invalid when the colour cannot be read.
QColor previewFillColor(const QString &color);

} // namespace duvuved
