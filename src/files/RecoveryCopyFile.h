#pragma once

#include "RecoveryCopy.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace duvuved {

// Reads the copy at `path`: only a regular file (never through a link, never a device or a
// pipe, which could hand out bytes without end or none ever), no larger than a copy may be.
RecoveryReadResult readRecoveryCopyFile(const QString &path);

// Writes `text` to `path` through QSaveFile, in pieces of `chunk` bytes: the file at `path` is
// replaced only once the whole text is written. Whatever else is at `path` (a link, a pipe) is
// replaced by a regular file, never written through. `keepGoing`, when given, is asked after
// every piece with the count written so far; false stops the write there as a crash or a full
// disk would, leaving the earlier file as it was. Returns the error text, empty on success.
QString writeFileAtomically(const QString &path, const QByteArray &text, qsizetype chunk = 1 << 16,
                            const std::function<bool(qsizetype written)> &keepGoing = {});

} // namespace duvuved
