/*
 * Schedules recovery copy writes with two single-shot timers and runs them on a pool of one
 * thread. changed() arms the timers; either timeout calls writeNow, which gathers the copy from
 * the source on the calling thread and queues the claim, the text building and the atomic write.
 * The outcome comes back through a queued call to onWriteDone, which emits written or, once per
 * run, writeFailed. discard, waitForWrites and takeOver order themselves after the work already
 * queued.
 */
#include "RecoveryJournal.h"

#include "LeftCopies.h"
#include "RecoveryCopyFile.h"
#include "base/io/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace duvuved {

RecoveryJournal::RecoveryJournal(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_path(LeftCopies::newCopyPath(folder))
{
    m_worker.setMaxThreadCount(1); // one write at a time, in the order asked
    m_quiet.setSingleShot(true);
    m_longest.setSingleShot(true);
    setDelays(kQuietMs, kLongestMs);
    connect(&m_quiet, &QTimer::timeout, this, &RecoveryJournal::writeNow);
    connect(&m_longest, &QTimer::timeout, this, &RecoveryJournal::writeNow);
}

RecoveryJournal::~RecoveryJournal()
{
    m_worker.waitForDone();
}

QString RecoveryJournal::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void RecoveryJournal::setDelays(int quietMs, int longestMs)
{
    m_quiet.setInterval(quietMs);
    m_longest.setInterval(longestMs);
}

void RecoveryJournal::changed()
{
    // Changes every second for a minute never let the quiet timer fire, so the longest timer
    // writes 30 s after the first of them.
    m_quiet.start(); // restarted by every change
    if (!m_longest.isActive())
        m_longest.start(); // not restarted: a steady stream of changes is still written
}

void RecoveryJournal::writeNow()
{
    m_quiet.stop();
    m_longest.stop();
    // Without a source, or when it returns none, the kept copy is removed instead of written.
    std::optional<RecoveryCopy> copy = m_source ? m_source() : std::nullopt;
    if (!copy) {
        discard();
        return;
    }
    // The copy is moved into the task and the path taken as it is now, so the interface can go on
    // changing while the text is built.
    m_worker.start([this, path = m_path, copy = std::move(*copy)] {
        QString error;
        // The claim is made on the first write only; when it fails the error is reported, nothing
        // is written, and the next write tries again.
        if (!m_claim.isHeld()) {
            if (!QDir().mkpath(m_folder))
                error = QStringLiteral("cannot make the folder %1").arg(m_folder);
            else if (std::optional<RecoveryClaim> claim = RecoveryClaim::claim(path))
                m_claim = std::move(*claim);
            else
                error = QStringLiteral("cannot claim %1").arg(RecoveryClaim::lockPath(path));
        }
        const QByteArray text = error.isEmpty() ? recoveryCopyText(copy, &error) : QByteArray();
        if (error.isEmpty())
            error = writeFileAtomically(path, text);
        // The outcome is queued to this object's thread, so written and writeFailed are emitted
        // there, not on the worker.
        QMetaObject::invokeMethod(
            this, [this, error] { onWriteDone(error); }, Qt::QueuedConnection);
    });
}

void RecoveryJournal::onWriteDone(const QString &error)
{
    if (error.isEmpty()) {
        Q_EMIT written();
        return;
    }
    qCWarning(lcFiles) << "Recovery copy error:" << error;
    // std::exchange returns the old value: only the first failure emits writeFailed, later ones
    // are only logged.
    if (!std::exchange(m_warned, true))
        Q_EMIT writeFailed(m_folder);
}

void RecoveryJournal::discard()
{
    m_quiet.stop();
    m_longest.stop();
    // After the writes already asked for, so that none of them brings the copy back. The claim
    // stays: the next copy goes to the same file.
    m_worker.start([this, path = m_path] {
        if (m_claim.isHeld())
            QFile::remove(path);
    });
}

void RecoveryJournal::waitForWrites()
{
    m_worker.waitForDone();
    // Delivers the queued onWriteDone calls, so written or writeFailed has been emitted on return.
    QCoreApplication::sendPostedEvents(this);
}

void RecoveryJournal::takeOver(RecoveryClaim claim)
{
    // No queued write may use the old claim or path while they are replaced; this journal's own
    // copy is removed and its lock let go before the other claim is kept.
    m_worker.waitForDone();
    if (m_claim.isHeld())
        m_claim.removeCopy();
    m_path = claim.copyPath();
    m_claim = std::move(claim);
}

} // namespace duvuved
