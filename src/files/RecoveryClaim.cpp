#include "RecoveryClaim.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <filesystem>
#include <system_error>

namespace duvuved {

namespace {

std::filesystem::path fileSystemPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Whether anything, even a dangling link, is at `path`.
bool anythingAt(const std::filesystem::path &path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace

RecoveryClaim::RecoveryClaim() = default;
RecoveryClaim::RecoveryClaim(RecoveryClaim &&other) noexcept = default;
RecoveryClaim &RecoveryClaim::operator=(RecoveryClaim &&other) noexcept = default;
RecoveryClaim::~RecoveryClaim() = default; // QLockFile removes its lock as it goes

std::optional<RecoveryClaim> RecoveryClaim::claim(const QString &copyPath)
{
    auto lock = std::make_unique<QLockFile>(lockPath(copyPath));
    // A lock is never too old: a program keeps its copy for as long as it runs. Only a lock
    // whose program has ended is taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return std::nullopt;
    RecoveryClaim claim;
    claim.m_copyPath = copyPath;
    claim.m_lock = std::move(lock);
    return claim;
}

QString RecoveryClaim::lockPath(const QString &copyPath)
{
    QString path = copyPath;
    if (path.endsWith(QLatin1String(".json")))
        path.chop(5);
    return path + QStringLiteral(".lock");
}

bool RecoveryClaim::removeCopy()
{
    std::error_code error;
    std::filesystem::remove(fileSystemPath(m_copyPath), error);
    const bool removed = !anythingAt(fileSystemPath(m_copyPath));
    release();
    return removed;
}

void RecoveryClaim::release()
{
    m_lock.reset();
}

QString RecoveryClaim::setAside(const QString &prefix)
{
    const QDir folder = QFileInfo(m_copyPath).dir();
    const QString stem =
        prefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString moved;
    // Renamed as it is, never read or followed: a link moves as a link.
    for (int n = 0; n < 100 && moved.isEmpty(); ++n) {
        const QString name =
            stem + (n > 0 ? QStringLiteral("-%1").arg(n) : QString()) + QStringLiteral(".json");
        const std::filesystem::path target = fileSystemPath(folder.filePath(name));
        if (anythingAt(target))
            continue;
        std::error_code error;
        std::filesystem::rename(fileSystemPath(m_copyPath), target, error);
        if (error)
            break;
        moved = name;
    }
    release();
    return moved;
}

} // namespace duvuved
