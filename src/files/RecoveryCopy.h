#pragma once

#include "AnalysisData.h"
#include "AnalysisFileImage.h"
#include "base/WorkflowTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace duvuved {

// A recovery copy of unsaved work: one line of JSON saying where the photograph is, when the
// copy was written, the mode and whether the selection was locked, then the analysis exactly as
// an analysis file holds it.
struct RecoveryCopy
{
    QString photoPath;   // absolute
    QDateTime writtenAt; // UTC
    AnalysisMode mode = AnalysisMode::Categories;
    bool isLocked = false;
    AnalysisData data;
    AnalysisFileImage image;
};

// The text of a copy; empty with `error` set when the analysis text cannot be built. Pure: it
// runs on the journal's worker thread.
QByteArray recoveryCopyText(const RecoveryCopy &copy, QString *error = nullptr);

// A copy as read back at start-up; the analysis is converted once the photo is loaded.
struct RecoveredCopy
{
    QString photoPath;
    QDateTime writtenAt;
    AnalysisMode mode = AnalysisMode::Categories;
    bool isLocked = false;
    QByteArray analysisText;

    QString photoName() const;
};

// Reads a copy, checking that its analysis part reads and validates as an analysis file; none
// when anything of it cannot be read.
std::optional<RecoveredCopy> readRecoveryCopy(const QByteArray &text);

// Writes `text` to `path` through QSaveFile, in pieces of `chunk` bytes: the file at `path` is
// replaced only once the whole text is written. `keepGoing`, when given, is asked after every
// piece with the count written so far; false stops the write there as a crash or a full disk
// would, leaving the earlier file as it was. Returns the error text, empty on success.
QString writeFileAtomically(const QString &path, const QByteArray &text, qsizetype chunk = 1 << 16,
                            const std::function<bool(qsizetype written)> &keepGoing = {});

} // namespace duvuved
