#include "RecoveryCopy.h"

#include "AnalysisFileReader.h"
#include "AnalysisFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace duvuved {

namespace {

const QString kFileType = QStringLiteral("duvuved-recovery");
constexpr int kVersion = 1;

} // namespace

QByteArray recoveryCopyText(const RecoveryCopy &copy, QString *error)
{
    const AnalysisWriteResult analysis = analysisFileText(copy.data, copy.image);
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

std::optional<RecoveredCopy> readRecoveryCopy(const QByteArray &text)
{
    const qsizetype lineEnd = text.indexOf('\n');
    if (lineEnd < 0)
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument headerDocument = QJsonDocument::fromJson(text.left(lineEnd), &parseError);
    if (parseError.error != QJsonParseError::NoError || !headerDocument.isObject())
        return std::nullopt;
    const QJsonObject header = headerDocument.object();
    if (header.value(QStringLiteral("fileType")).toString() != kFileType ||
        header.value(QStringLiteral("version")).toInt() != kVersion)
        return std::nullopt;

    RecoveredCopy copy;
    copy.photoPath = header.value(QStringLiteral("photoPath")).toString();
    copy.writtenAt = QDateTime::fromString(header.value(QStringLiteral("writtenAt")).toString(),
                                           Qt::ISODateWithMs);
    const std::optional<AnalysisMode> mode =
        analysisModeFromString(header.value(QStringLiteral("mode")).toString());
    if (copy.photoPath.isEmpty() || !copy.writtenAt.isValid() || !mode)
        return std::nullopt;
    copy.mode = *mode;
    copy.isLocked = header.value(QStringLiteral("isLocked")).toBool();
    copy.analysisText = text.mid(lineEnd + 1);

    // The analysis must read as an analysis file; the size of the surface it is read for does
    // not matter for that. It is not held to what loading a file asks for: work in progress
    // comes back as it was.
    const AnalysisReadResult read = readAnalysisFile(copy.analysisText, 1000, 1000);
    if (!read.ok() || read.record->fileType != QLatin1String(kAnalysisFileType))
        return std::nullopt;
    return copy;
}

QString writeFileAtomically(const QString &path, const QByteArray &text, qsizetype chunk,
                            const std::function<bool(qsizetype written)> &keepGoing)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot make the folder %1").arg(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    for (qsizetype at = 0; at < text.size(); at += chunk) {
        const qsizetype size = std::min(chunk, text.size() - at);
        if (file.write(text.constData() + at, size) != size)
            return file.errorString(); // the unfinished file is dropped, the old one stays
        if (keepGoing && !keepGoing(at + size))
            return QStringLiteral("the write was stopped");
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace duvuved
