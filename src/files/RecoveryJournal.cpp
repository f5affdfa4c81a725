#include "RecoveryJournal.h"

#include "base/io/FileAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace duvuved {

namespace {

const QString kFileName = QStringLiteral("recovery.json");

} // namespace

RecoveryJournal::RecoveryJournal(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder)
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

QString RecoveryJournal::filePath() const
{
    return QDir(m_folder).filePath(kFileName);
}

void RecoveryJournal::setDelays(int quietMs, int longestMs)
{
    m_quiet.setInterval(quietMs);
    m_longest.setInterval(longestMs);
}

void RecoveryJournal::changed()
{
    m_quiet.start(); // restarted by every change
    if (!m_longest.isActive())
        m_longest.start(); // not restarted: a steady stream of changes is still written
}

void RecoveryJournal::writeNow()
{
    m_quiet.stop();
    m_longest.stop();
    std::optional<RecoveryCopy> copy = m_source ? m_source() : std::nullopt;
    if (!copy) {
        discard();
        return;
    }
    m_worker.start([this, path = filePath(), copy = std::move(*copy)] {
        QString error;
        const QByteArray text = recoveryCopyText(copy, &error);
        if (error.isEmpty())
            error = writeFileAtomically(path, text);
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
    if (!std::exchange(m_warned, true))
        Q_EMIT writeFailed(m_folder);
}

void RecoveryJournal::discard()
{
    m_quiet.stop();
    m_longest.stop();
    // After the writes already asked for, so that none of them brings the copy back.
    m_worker.start([path = filePath()] { QFile::remove(path); });
}

void RecoveryJournal::waitForWrites()
{
    m_worker.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

QString RecoveryJournal::setAside() const
{
    const QString name =
        QStringLiteral("recovery-unreadable-%1.json")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
    if (!QFile::rename(filePath(), QDir(m_folder).filePath(name)))
        return {};
    return name;
}

} // namespace duvuved
