#include "RecoveryCopyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace duvuved {

namespace {

RecoveryReadResult unreadableCopy(const QString &why)
{
    RecoveryReadResult result;
    result.diagnostic = why;
    return result;
}

// Opens `path` for reading when it is a regular file. On Unix the file is opened without
// following a link and without waiting for a pipe's writer, then checked as opened, so nothing
// put in its place after a look can make the start wait or read without end.
bool openRegularFile(const QString &path, QFile &file)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return false;
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#else
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

} // namespace

RecoveryReadResult readRecoveryCopyFile(const QString &path)
{
    QFile file;
    if (!openRegularFile(path, file))
        return unreadableCopy(QStringLiteral("not a regular file that can be opened"));
    if (file.size() > kRecoveryCopyMaxBytes)
        return unreadableCopy(QStringLiteral("larger than %1 bytes").arg(kRecoveryCopyMaxBytes));
    // Never more than the bound, even from a file that grows while it is read.
    const QByteArray text = file.read(kRecoveryCopyMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadableCopy(file.errorString());
    return readRecoveryCopy(text);
}

QString writeFileAtomically(const QString &path, const QByteArray &text, qsizetype chunk,
                            const std::function<bool(qsizetype written)> &keepGoing)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
    // QSaveFile writes to the target of a link: a link (or anything else that is not a regular
    // file) in the copy's place goes first.
    if ((info.isSymLink() || (info.exists() && !info.isFile())) && !QFile::remove(path))
        return QStringLiteral("cannot replace %1, which is not a regular file").arg(path);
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
