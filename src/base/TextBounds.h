#pragma once

#include <QString>
#include <QtGlobal>

namespace duvuved {

// How long a text the user types or a file carries may be, in characters (UTF-16 code units, as
// text fields count them). Names are shown whole in buttons, lists, chips and exports, and some
// of those elide or measure them on every paint: a name of millions of characters would freeze
// the window. Fields stop typing at the bound, and a file holding a longer text is refused.

// A category, group, species or station name; also identifiers, colours, types and times,
// which are far shorter in any file the program writes. Real names take a few dozen.
inline constexpr qsizetype kMaxNameLength = 200;
// A group's description, a photo's file name and the analysis's own name.
inline constexpr qsizetype kMaxTextLength = 1000;

inline bool fitsName(const QString &text)
{
    return text.size() <= kMaxNameLength;
}

inline bool fitsText(const QString &text)
{
    return text.size() <= kMaxTextLength;
}

} // namespace duvuved
