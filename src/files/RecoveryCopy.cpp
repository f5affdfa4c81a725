/*
 * Writes and reads recovery copies: one compact JSON header line (file type, version, photo path,
 * UTC time, mode, lock flag) followed by the analysis text that analysisFileText builds. Reading
 * checks the size bounds first, then parses the header and refuses other file types and versions,
 * then reads and validates the analysis part as a loaded analysis file is, so a copy is either
 * returned whole or refused with an English diagnostic. A copy from a later version is refused
 * with `newer` set, so callers can tell it from a damaged one.
 */
#include "RecoveryCopy.h"

#include "AnalysisFileReader.h"
#include "AnalysisFileValidator.h"
#include "AnalysisFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace duvuved {

namespace {

const QString kFileType = QStringLiteral("duvuved-recovery");
constexpr int kVersion = 1;

// A result with no copy and `newer` false: only the reason is set.
RecoveryReadResult unreadable(const QString &why)
{
    RecoveryReadResult result;
    result.diagnostic = why;
    return result;
}

} // namespace

QByteArray recoveryCopyText(const RecoveryCopy &copy, QString *error)
{
    const AnalysisWriteResult analysis = analysisFileText(copy.data, copy.image);
    // When the analysis text cannot be built, no header is written either and the result is empty;
    // a null `error` just drops the reason.
    if (!analysis.ok()) {
        if (error)
            *error = analysis.error;
        return {};
    }
    const QJsonObject header{
        {QStringLiteral("fileType"), kFileType},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("photoPath"), copy.photoPath},
        {QStringLiteral("writtenAt"), copy.writtenAt.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("mode"), toString(copy.mode)},
        {QStringLiteral("isLocked"), copy.isLocked},
    };
    // Compact JSON never holds a line feed, so the header is exactly the first line.
    return QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n' + analysis.text;
}

QString RecoveredCopy::photoName() const
{
    return QFileInfo(photoPath).fileName();
}

RecoveryReadResult readRecoveryCopy(QByteArrayView text)
{
    // The size is checked before any parsing, so an oversized copy costs no work.
    if (text.size() > kRecoveryCopyMaxBytes)
        return unreadable(QStringLiteral("larger than %1 bytes").arg(kRecoveryCopyMaxBytes));
    // Only the first kRecoveryHeaderMaxBytes are searched for the line feed, so a longer header is
    // refused even when the text has a line feed further on.
    const qsizetype lineEnd =
        text.first(std::min(text.size(), kRecoveryHeaderMaxBytes)).indexOf('\n');
    if (lineEnd < 0)
        return unreadable(
            QStringLiteral("no header line within %1 bytes").arg(kRecoveryHeaderMaxBytes));
    QJsonParseError parseError;
    const QJsonDocument headerDocument =
        QJsonDocument::fromJson(text.first(lineEnd).toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !headerDocument.isObject())
        return unreadable(QStringLiteral("the header is not a JSON object"));
    const QJsonObject header = headerDocument.object();
    if (header.value(QStringLiteral("fileType")).toString() != kFileType)
        return unreadable(QStringLiteral("not a recovery copy"));
    const QJsonValue version = header.value(QStringLiteral("version"));
    // A numeric version above the current one is reported as newer: version 2 gives "written by a
    // later program (version 2)" with `newer` true.
    if (version.isDouble() && version.toDouble() > kVersion) {
        RecoveryReadResult result = unreadable(
            QStringLiteral("written by a later program (version %1)").arg(version.toDouble()));
        result.newer = true;
        return result;
    }
    // Every other version ends here: missing, not a number, or a number other than the current
    // one.
    if (version.toInt() != kVersion)
        return unreadable(QStringLiteral("unknown version"));

    RecoveredCopy copy;
    copy.photoPath = header.value(QStringLiteral("photoPath")).toString();
    // The length is checked before the path is looked at any further.
    if (copy.photoPath.size() > kMaxRecoveryPhotoPathLength)
        return unreadable(
            QStringLiteral("a photo path of %1 characters").arg(copy.photoPath.size()));
    if (copy.photoPath.isEmpty() || !QDir::isAbsolutePath(copy.photoPath))
        return unreadable(QStringLiteral("no absolute photo path"));
    copy.writtenAt = QDateTime::fromString(header.value(QStringLiteral("writtenAt")).toString(),
                                           Qt::ISODateWithMs);
    const std::optional<AnalysisMode> mode =
        analysisModeFromString(header.value(QStringLiteral("mode")).toString());
    // An unparsable time gives an invalid QDateTime and is refused together with an unknown mode.
    if (!copy.writtenAt.isValid() || !mode)
        return unreadable(QStringLiteral("no time or mode"));
    copy.mode = *mode;
    copy.isLocked = header.value(QStringLiteral("isLocked")).toBool();
    // Everything after the header's line feed is the analysis, kept as bytes; it is converted only
    // once the photo is loaded.
    copy.analysisText = text.sliced(lineEnd + 1).toByteArray();

    // The analysis must read and validate as a loaded analysis file does; the size of the
    // surface it is read for does not matter for that.
    const AnalysisReadResult read = readAnalysisFile(copy.analysisText, 1000, 1000);
    if (!read.ok())
        return unreadable(QStringLiteral("the analysis cannot be read: %1").arg(read.diagnostic));
    const AnalysisValidation validation = validateAnalysisData(*read.record);
    if (!validation.isValid) {
        QStringList errors;
        // Only the ids of the errors go into the diagnostic, joined as "the analysis is not valid:
        // a, b".
        for (const AnalysisFileMessage &error : validation.errors)
            errors << error.id;
        return unreadable(QStringLiteral("the analysis is not valid: %1").arg(errors.join(u", ")));
    }
    RecoveryReadResult result;
    result.copy = std::move(copy);
    return result;
}

} // namespace duvuved
