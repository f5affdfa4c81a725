#include "FileAccess.h"

#include "FileDialogs.h"
#include "base/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace duvuved {

Q_LOGGING_CATEGORY(lcFiles, "duvuved.files")

namespace {

// Room left in a 255-byte file name for " (999)" and the temporary suffix of an atomic write.
constexpr int kMaxNameBytes = 240;

// The extension of a file name: from its last "." on, unless that dot starts the name.
qsizetype extensionStart(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : name.size();
}

bool isUnsafeCharacter(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
}

// Drops whole characters from the end of `text` until its UTF-8 form fits `maxBytes`.
QString cutToUtf8Bytes(QString text, qsizetype maxBytes)
{
    while (!text.isEmpty() && text.toUtf8().size() > maxBytes) {
        const bool pair = text.size() >= 2 && text.back().isLowSurrogate() &&
                          text.at(text.size() - 2).isHighSurrogate();
        text.chop(pair ? 2 : 1);
    }
    return text;
}

FileAccess::OpenResult openError(const QString &key)
{
    return {QString(), key};
}

} // namespace

FileAccess::FileAccess(FileDialogs &dialogs, const QString &downloadsDirectory)
    : m_dialogs(dialogs), m_downloadsDirectory(downloadsDirectory)
{
}

QString FileAccess::downloadsDirectory() const
{
    if (!m_downloadsDirectory.isEmpty())
        return m_downloadsDirectory;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return downloads.isEmpty() ? QDir::homePath() : downloads;
}

FileAccess::SaveResult FileAccess::saveFile(const QString &content, const QString &suggestedName,
                                            const FileType &type)
{
    const QString name = safeFileName(suggestedName);
    if (!m_dialogs.nativeDialogsAvailable()) {
        qCInfo(lcFiles) << "Save dialog unavailable, writing to the downloads folder:" << name;
        return saveToDownloads(content, name);
    }
    const FileDialogs::Result chosen = m_dialogs.saveFileName(type, name);
    switch (chosen.outcome) {
    case FileDialogs::Result::Outcome::Chosen: {
        QString error;
        if (writeTextFile(chosen.path, content, &error))
            return {true, chosen.path};
        qCWarning(lcFiles) << "Save error:" << chosen.path << error;
        break;
    }
    case FileDialogs::Result::Outcome::Cancelled:
        qCInfo(lcFiles) << "Save dialog cancelled, writing to the downloads folder:" << name;
        break;
    case FileDialogs::Result::Outcome::NoFile:
        qCWarning(lcFiles) << "Save dialog error: no file chosen";
        break;
    case FileDialogs::Result::Outcome::Failed:
        qCWarning(lcFiles) << "Save dialog error:" << chosen.error;
        break;
    }
    return saveToDownloads(content, name);
}

FileAccess::SaveResult FileAccess::saveToDownloads(const QString &content, const QString &name)
{
    const QDir folder(downloadsDirectory());
    if (!folder.mkpath(QStringLiteral("."))) {
        qCWarning(lcFiles) << "Save error: cannot create the downloads folder" << folder.path();
        return {};
    }
    const QString safeName = safeFileName(name);
    for (int n = 0; n <= kMaxNameClashes; ++n) {
        const QString path = folder.filePath(n == 0 ? safeName : numberedFileName(safeName, n));
        // Claim the name first: creating it exclusively never replaces a file (nor follows a
        // link), so a file that appears meanwhile is not overwritten either.
        QFile claim(path);
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo existing(path);
            if (existing.exists() || existing.isSymLink())
                continue;
            qCWarning(lcFiles) << "Save error:" << path << claim.errorString();
            return {};
        }
        claim.close();
        QString error;
        if (!writeTextFile(path, content, &error)) {
            QFile::remove(path);
            qCWarning(lcFiles) << "Save error:" << path << error;
            return {};
        }
        return {true, path};
    }
    qCWarning(lcFiles) << "Save error: no free name for" << safeName << "in" << folder.path();
    return {};
}

FileAccess::OpenResult FileAccess::openJsonFile()
{
    const FileType jsonFiles{QStringLiteral("JSON Files"), QStringLiteral("application/json"),
                             QStringLiteral(".json")};
    if (m_dialogs.nativeDialogsAvailable()) {
        const FileDialogs::Result chosen = m_dialogs.openFileName(jsonFiles);
        switch (chosen.outcome) {
        case FileDialogs::Result::Outcome::Chosen: {
            QString error;
            if (const auto text = readTextFile(chosen.path, &error))
                return {*text, std::nullopt};
            qCWarning(lcFiles) << "Open error:" << chosen.path << error;
            break;
        }
        case FileDialogs::Result::Outcome::Cancelled:
            return openError(DUVUVED_MESSAGE_ID("file.open.cancelled"));
        case FileDialogs::Result::Outcome::NoFile:
            qCWarning(lcFiles) << "Open dialog error: no file chosen";
            break;
        case FileDialogs::Result::Outcome::Failed:
            qCWarning(lcFiles) << "Open dialog error:" << chosen.error;
            break;
        }
    }
    const FileDialogs::Result chosen = m_dialogs.chooseFile(jsonFiles.extension);
    switch (chosen.outcome) {
    case FileDialogs::Result::Outcome::Chosen: {
        QString error;
        if (const auto text = readTextFile(chosen.path, &error))
            return {*text, std::nullopt};
        qCWarning(lcFiles) << "Open error:" << chosen.path << error;
        return openError(DUVUVED_MESSAGE_ID("file.open.loadFailed"));
    }
    case FileDialogs::Result::Outcome::Cancelled:
        return openError(DUVUVED_MESSAGE_ID("file.open.cancelled"));
    case FileDialogs::Result::Outcome::NoFile:
        return openError(DUVUVED_MESSAGE_ID("file.open.noFile"));
    case FileDialogs::Result::Outcome::Failed:
        qCWarning(lcFiles) << "Open dialog error:" << chosen.error;
        break;
    }
    return openError(DUVUVED_MESSAGE_ID("file.open.loadFailed"));
}

bool FileAccess::writeTextFile(const QString &path, const QString &content, QString *error)
{
    QSaveFile file(path);
    // Unbuffered, so that a write cut short (disk full, file size limit) shows in the count
    // written; a buffered flush can take a short write for success and commit a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = content.toUtf8();
    if (file.write(bytes) != bytes.size() || file.size() != bytes.size()) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString()
                                                          : QStringLiteral("short write");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<QString> FileAccess::readTextFile(const QString &path, QString *error)
{
    const auto fail = [error](const QString &reason) -> std::optional<QString> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(QStringLiteral("not a file"));
    if (info.size() > kMaxReadBytes)
        return fail(QStringLiteral("larger than %1 bytes").arg(kMaxReadBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.read(kMaxReadBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > kMaxReadBytes)
        return fail(QStringLiteral("larger than %1 bytes").arg(kMaxReadBytes));
    return QString::fromUtf8(bytes);
}

QString FileAccess::safeFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (isUnsafeCharacter(c))
            c = QLatin1Char('_');
    }
    while (safe.contains(QLatin1String("..")))
        safe.replace(QLatin1String(".."), QString());
    if (safe.toUtf8().size() > kMaxNameBytes) {
        qsizetype start = extensionStart(safe);
        if (safe.mid(start).toUtf8().size() > kMaxNameBytes / 2)
            start = safe.size(); // no extension is that long: cut the name as a whole
        const QString extension = safe.mid(start);
        safe =
            cutToUtf8Bytes(safe.left(start), kMaxNameBytes - extension.toUtf8().size()) + extension;
    }
    if (safe.isEmpty() || safe == QLatin1String("."))
        return QStringLiteral("download");
    return safe;
}

QString FileAccess::numberedFileName(const QString &name, int n)
{
    const qsizetype start = extensionStart(name);
    return name.left(start) + QStringLiteral(" (%1)").arg(n) + name.mid(start);
}

} // namespace duvuved
