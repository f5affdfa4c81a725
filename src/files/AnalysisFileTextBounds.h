#pragma once

#include "AnalysisFileRecord.h"

#include <QStringList>

namespace duvuved {

// The members of a read analysis file that hold a text past its bound (base/TextBounds.h), by
// their file keys in file order: the station and every category, group and species name up to
// kMaxNameLength characters, as are identifiers, colours, types and times; the analysis's own
// name, the photo's file name and a group's description up to kMaxTextLength.
QStringList membersWithOverlongTexts(const AnalysisFileRecord &record);

} // namespace duvuved
