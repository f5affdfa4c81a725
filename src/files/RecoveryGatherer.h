#pragma once

#include "RecoveryCopy.h"
#include "SaveLoadHolders.h"

#include <QByteArray>
#include <QList>

namespace duvuved {

// The recovery copy of the analysis as the holders hold it now; none without a photograph. It
// keeps the selection as it is in every mode (a whole-image stand-in only when there is none,
// since the file needs one), so a restored analysis is the one that was on screen.
std::optional<RecoveryCopy> gatherRecoveryCopy(const SaveLoadHolders &holders,
                                               const QList<QByteArray> &unknownSpecimens);

} // namespace duvuved
