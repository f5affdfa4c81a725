#include "SurveyScan.h"

#include <QThread>

namespace duvuved {

SurveyScan::SurveyScan(QObject *parent) : QObject(parent) {}

SurveyScan::~SurveyScan()
{
    stop();
}

bool SurveyScan::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void SurveyScan::stop()
{
    if (m_stop)
        m_stop->store(true);
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_stop.reset();
}

void SurveyScan::start(const QString &folder, const QList<SurveyPhoto> &photos)
{
    stop();
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    m_stop = stopped;
    // The worker outlives no scan: stop() waits for it, so `this` stands while it runs. Its
    // reports are delivered on the scan's own thread and dropped once the scan has stopped.
    m_thread = QThread::create([this, stopped, folder, photos] {
        for (qsizetype i = 0; i < photos.size() && !stopped->load(); ++i) {
            SurveyEntry entry = readSurveyEntry(folder, photos[i]);
            QMetaObject::invokeMethod(
                this,
                [this, stopped, index = int(i), entry = std::move(entry)] {
                    if (!stopped->load())
                        emit entryRead(index, entry);
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            this,
            [this, stopped] {
                if (!stopped->load())
                    emit finished();
            },
            Qt::QueuedConnection);
    });
    m_thread->start(QThread::LowPriority);
}

} // namespace duvuved
