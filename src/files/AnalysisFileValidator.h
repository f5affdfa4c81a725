#pragma once

#include "AnalysisFileMessage.h"
#include "AnalysisFileRecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace duvuved {

struct AnalysisValidation
{
    bool isValid = true;
    QList<AnalysisFileMessage> errors;
    QList<AnalysisFileMessage> warnings;

    bool operator==(const AnalysisValidation &) const = default;
};

// Checks a record after reading, in a fixed order, and gathers errors and warnings; a record
// is valid when no error was found. A format version below 3 ends the checks at once. After
// the format's own checks come what reading noted: a grid beyond its bounds and each member
// of an unusable form, then each member holding a text past its bound. Never raises.
AnalysisValidation validateAnalysisData(const AnalysisFileRecord &record);

// True only when both names are present, not empty and equal (case-sensitive).
bool sameImageName(const std::optional<QString> &nameInFile, const QString &loadedImageName);

} // namespace duvuved
