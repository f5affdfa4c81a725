#pragma once

#include <QColor>
#include <QString>

namespace duvuved {

// The one reading of a colour text that every painter of the program uses, for categories and
// species groups alike: rgba(r, g, b, a), rgb(r, g, b), #rgb, #rrggbb (and the longer hex forms
// Qt reads) or a colour name. Invalid when the text is none of these; a file is refused for
// such a colour rather than shown in a stand-in grey.
QColor paintColor(const QString &color);

inline bool isPaintableColor(const QString &color)
{
    return paintColor(color).isValid();
}

} // namespace duvuved
