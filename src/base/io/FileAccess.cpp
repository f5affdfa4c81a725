#include "FileAccess.h"

#include "FileDialogs.h"
#include "base/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <utility>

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

// Characters no file name may hold here: the path separator, control characters (NUL among
// them) and, on Windows, the characters it reserves. Everything else stays as typed.
bool isForbiddenCharacter(QChar c)
{
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/'))
        return true;
#ifdef Q_OS_WIN
    static const QString reserved = QStringLiteral("\\<>:\"|?*");
    if (reserved.contains(c))
        return true;
#endif
    return false;
}

#ifdef Q_OS_WIN
// Device names Windows keeps for itself, whatever extension follows them.
bool isReservedDeviceName(const QString &name)
{
    static const QStringList devices = [] {
        QStringList list{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                         QStringLiteral("NUL")};
        for (int i = 1; i <= 9; ++i)
            list << QStringLiteral("COM%1").arg(i) << QStringLiteral("LPT%1").arg(i);
        return list;
    }();
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed();
    return devices.contains(stem, Qt::CaseInsensitive);
}
#endif

// The number of bytes of a UTF-16 code unit sequence's character starting at `i` in UTF-8, and
// how many code units it spans.
std::pair<int, int> utf8Length(const QString &text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    if (c < 0x80)
        return {1, 1};
    if (c < 0x800)
        return {2, 1};
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return {4, 2};
    return {3, 1}; // a lone surrogate becomes U+FFFD, three bytes
}

// The longest start of `text` made of whole characters whose UTF-8 form fits `maxBytes`.
QString cutToUtf8Bytes(const QString &text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto [length, units] = utf8Length(text, i);
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        i += units;
    }
    return text.left(i);
}

FileAccess::OpenResult openError(const QString &key)
{
    return {QByteArray(), key};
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
    const auto toDownloads = [&] {
        SaveResult result = saveToDownloads(content, name);
        result.inDownloads = result.written;
        return result;
    };
    if (!m_dialogs.nativeDialogsAvailable()) {
        qCInfo(lcFiles) << "Save dialog unavailable, writing to the downloads folder:" << name;
        return toDownloads();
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
    return toDownloads();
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
        return {true, path, true};
    }
    qCWarning(lcFiles) << "Save error: no free name for" << safeName << "in" << folder.path();
    return {};
}

FileAccess::OpenResult FileAccess::openJsonFile()
{
    const FileType jsonFiles{QStringLiteral("JSON Files"), QStringLiteral("application/json"),
                             QStringLiteral(".json"), DUVUVED_MESSAGE_ID("file.type.jsonFiles")};
    if (m_dialogs.nativeDialogsAvailable()) {
        const FileDialogs::Result chosen = m_dialogs.openFileName(jsonFiles);
        switch (chosen.outcome) {
        case FileDialogs::Result::Outcome::Chosen: {
            QString error;
            if (const auto bytes = readFileBytes(chosen.path, kMaxReadBytes, &error))
                return {*bytes, std::nullopt};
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
        if (const auto bytes = readFileBytes(chosen.path, kMaxReadBytes, &error))
            return {*bytes, std::nullopt};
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
    const std::optional<QByteArray> bytes = readFileBytes(path, kMaxReadBytes, error);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

std::optional<QByteArray> FileAccess::readFileBytes(const QString &path, qint64 maxBytes,
                                                    QString *error)
{
    const auto fail = [error](const QString &reason) -> std::optional<QByteArray> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(maxBytes);
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(QStringLiteral("not a file"));
    if (info.size() > maxBytes)
        return fail(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // One byte more than allowed tells a file that grew since its size was looked at; the room
    // asked for is the file's own size and that byte, not all that is allowed.
    QByteArray bytes = file.read(std::min(maxBytes, info.size()) + 1);
    if (bytes.size() > info.size() && bytes.size() <= maxBytes)
        bytes += file.read(maxBytes + 1 - bytes.size()); // it grew: read on to the bound
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > maxBytes)
        return fail(tooLarge);
    return bytes;
}

QString FileAccess::safeFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (isForbiddenCharacter(c))
            c = QLatin1Char('_');
    }
#ifdef Q_OS_WIN
    // Windows drops trailing dots and blanks, and keeps device names for itself.
    while (safe.endsWith(QLatin1Char('.')) || safe.endsWith(QLatin1Char(' ')))
        safe.chop(1);
    if (isReservedDeviceName(safe))
        safe.prepend(QLatin1Char('_'));
#endif
    if (safe.toUtf8().size() > kMaxNameBytes) {
        qsizetype start = extensionStart(safe);
        if (safe.mid(start).toUtf8().size() > kMaxNameBytes / 2)
            start = safe.size(); // no extension is that long: cut the name as a whole
        const QString extension = safe.mid(start);
        safe =
            cutToUtf8Bytes(safe.left(start), kMaxNameBytes - extension.toUtf8().size()) + extension;
    }
    // "." and ".." name folders, not files.
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return QStringLiteral("download");
    return safe;
}

QString FileAccess::folderName(const QString &path)
{
    return QFileInfo(path).absoluteDir().dirName();
}

QString FileAccess::numberedFileName(const QString &name, int n)
{
    const qsizetype start = extensionStart(name);
    return name.left(start) + QStringLiteral(" (%1)").arg(n) + name.mid(start);
}

} // namespace duvuved
