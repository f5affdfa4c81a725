#pragma once

#include <QString>
#include <QtGlobal>

namespace duvuved {

// How much of a file is read to learn its kind. The files the program writes name their kind
// first, so a few bytes would do; the rest leaves room for files written by hand.
inline constexpr qint64 kJsonFileTypePrefixBytes = 1 << 20;

// The text of the "fileType" member of the JSON object in the regular file at `path`, read from
// its first kJsonFileTypePrefixBytes only, so a file of any size answers at once. Empty when the
// file cannot be read, is not a JSON object up to that member, or has no such text member
// among the members of the object itself.
QString jsonFileType(const QString &path);

} // namespace duvuved
