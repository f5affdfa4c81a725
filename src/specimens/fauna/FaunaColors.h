#pragma once

#include <QColor>
#include <QString>

namespace duvuved {

struct Specimen;

// The colours of a fauna marker, all derived from its group's colour text.
namespace FaunaColors {

// The group colour, or "#808080" when the specimen has none.
QString baseColor(const Specimen &specimen);
// A colour text beginning with "#" gets "80" appended (half opacity in #RRGGBBAA form); any
// other text is returned as it is.
QString lightenColor(const QString &color);
// "#000000" on a colour brighter than 0.6 (0.299 R + 0.587 G + 0.114 B, over 255), otherwise
// "#ffffff"; a text not of the form #RRGGBB gives "#ffffff".
QString getSmartTextColor(const QString &color);
// The colour a text names, reading #RGB, #RGBA, #RRGGBB and #RRGGBBAA (alpha last) and the
// named colours; a text that names no colour gives an invalid QColor.
QColor parse(const QString &color);

} // namespace FaunaColors

} // namespace duvuved
