/*
 * Finds the recovery copies in a folder whose programs have ended, claims each one, reads it, and
 * sorts the readable ones newest first. Copies that cannot be read are set aside through their
 * claim, either as unreadable or as written by a later program. Locks left with no copy beside
 * them are cleared last, using the same folder listing taken before any claim.
 */
#include "LeftCopies.h"

#include "RecoveryCopyFile.h"
#include "base/io/FileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

namespace duvuved {

namespace {

const QString kSingleCopyName = QStringLiteral("recovery.json");

const QRegularExpression &copyName()
{
    static const QRegularExpression pattern(QStringLiteral("^recovery-[0-9a-f]{32}\\.json$"));
    return pattern;
}

const QRegularExpression &lockName()
{
    static const QRegularExpression pattern(QStringLiteral("^recovery(-[0-9a-f]{32})?\\.lock$"));
    return pattern;
}

// A lock without its copy, left by a program that ended: it holds nothing, and goes.
void removeLeftLocks(const QDir &folder, const QStringList &names)
{
    for (const QString &name : names) {
        if (!lockName().match(name).hasMatch())
            continue;
        // Swaps the five-character ".lock" ending for ".json": recovery-<token>.lock gives
        // recovery-<token>.json, and recovery.lock gives recovery.json.
        QString copy = name;
        copy.replace(copy.size() - 5, 5, QStringLiteral(".json"));
        if (names.contains(copy))
            continue;
        // Claiming takes a dead program's lock over; letting go removes it.
        if (std::optional<RecoveryClaim> claim = RecoveryClaim::claim(folder.filePath(copy)))
            claim->release();
    }
}

} // namespace

LeftCopies LeftCopies::claimIn(const QString &folder)
{
    LeftCopies left;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!isCopyName(name))
            continue;
        std::optional<RecoveryClaim> claim = RecoveryClaim::claim(dir.filePath(name));
        if (!claim)
            continue; // its program is running, or another program is offering it
        RecoveryReadResult read = readRecoveryCopyFile(claim->copyPath());
        if (read.copy) {
            left.readable.push_back(LeftCopy{std::move(*claim), std::move(*read.copy)});
            continue;
        }
        // A dangling symbolic link reports that it does not exist, so the link test keeps it among
        // the unreadable copies instead of skipping it.
        if (!QFileInfo(claim->copyPath()).exists() && !QFileInfo(claim->copyPath()).isSymLink())
            continue; // removed by its program just before it ended
        qCWarning(lcFiles) << "Recovery copy error:" << claim->copyPath() << read.diagnostic;
        if (read.newer)
            left.newer << claim->setAside(QStringLiteral("recovery-newer-"));
        else
            left.unreadable << claim->setAside(QStringLiteral("recovery-unreadable-"));
    }
    removeLeftLocks(dir, names);
    // The sort is stable, so copies written at the same moment keep the order of the folder
    // listing.
    std::stable_sort(
        left.readable.begin(), left.readable.end(),
        [](const LeftCopy &a, const LeftCopy &b) { return a.copy.writtenAt > b.copy.writtenAt; });
    return left;
}

QString LeftCopies::newCopyPath(const QString &folder)
{
    // QUuid's Id128 form is 32 lowercase hexadecimal digits with no braces or dashes, which is the
    // form copyName() accepts.
    return QDir(folder).filePath(
        QStringLiteral("recovery-%1.json").arg(QUuid::createUuid().toString(QUuid::Id128)));
}

bool LeftCopies::isCopyName(const QString &name)
{
    return name == kSingleCopyName || copyName().match(name).hasMatch();
}

} // namespace duvuved
