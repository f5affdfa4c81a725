#pragma once

#include "AnalysisData.h"
#include "AnalysisFileImage.h"
#include "AnalysisFileLimits.h"
#include "base/WorkflowTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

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

// What a copy may ask of the program. The photo's path is at most the longest path a platform
// takes (Windows' 32767 characters; Linux takes 4096 bytes); its line, written with every
// character escaped, stays well within the header's bound. The analysis part is held to an
// analysis file's bounds.
inline constexpr qsizetype kMaxRecoveryPhotoPathLength = 32767;
inline constexpr qsizetype kRecoveryHeaderMaxBytes = qsizetype(256) << 10;
inline constexpr qint64 kRecoveryCopyMaxBytes =
    qint64(kAnalysisFileMaxBytes) + kRecoveryHeaderMaxBytes;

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

// A copy read back, or why not: written by a later program (which this one cannot read), or
// unreadable, with the reason in English for the diagnostic log.
struct RecoveryReadResult
{
    std::optional<RecoveredCopy> copy;
    bool newer = false;
    QString diagnostic;
};

// Reads a copy. Its analysis part must read and validate as an analysis file loaded by the
// user would; nothing is taken from a copy any part of which cannot be read.
RecoveryReadResult readRecoveryCopy(QByteArrayView text);

} // namespace duvuved
