#include "PhotoFrames.h"

#include "base/BackgroundPriority.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace duvuved {

PhotoFrames::PhotoFrames(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
}

PhotoFrames::~PhotoFrames()
{
    m_pool.waitForDone();
}

QImage PhotoFrames::take(const Key &key)
{
    if (!m_ready || !(m_ready->first == key))
        return {};
    QImage pixels = std::move(m_ready->second);
    m_ready.reset();
    return pixels;
}

void PhotoFrames::request(const Key &key, Job job)
{
    m_latest = key;
    if (m_ready && m_ready->first == key)
        return;
    if (m_running && *m_running == key) {
        // Back to the view being made: nothing else is wanted any more.
        m_waiting.reset();
        return;
    }
    if (m_running) {
        m_waiting.emplace(key, std::move(job));
        return;
    }
    start(key, std::move(job));
}

void PhotoFrames::start(Key key, Job job)
{
    m_running = key;
    m_pool.start([this, key = std::move(key), job = std::move(job)] {
        giveWayToInterface();
        QImage pixels = job();
        // Back on the interface thread; this object outlives the job (its destructor waits).
        QMetaObject::invokeMethod(
            this,
            [this, key, pixels = std::move(pixels)]() mutable { finished(key, std::move(pixels)); },
            Qt::QueuedConnection);
    });
}

void PhotoFrames::finished(const Key &key, QImage pixels)
{
    m_running.reset();
    if (m_waiting && !(m_latest && *m_latest == key)) {
        // A later view was asked for meanwhile: these pixels are out of date.
        auto [next, job] = std::move(*m_waiting);
        m_waiting.reset();
        start(std::move(next), std::move(job));
        return;
    }
    m_waiting.reset();
    if (pixels.isNull())
        return;
    m_ready.emplace(key, std::move(pixels));
    Q_EMIT frameReady();
}

void PhotoFrames::prepareSpare(QSize deviceSize)
{
    if (deviceSize.isEmpty() || m_spare.size() == deviceSize || m_preparingSpare == deviceSize)
        return;
    m_preparingSpare = deviceSize;
    m_pool.start([this, deviceSize] {
        giveWayToInterface();
        QImage pixels(deviceSize, QImage::Format_RGB32);
        // Writing every page once is what faults it in.
        pixels.fill(Qt::black);
        QMetaObject::invokeMethod(
            this,
            [this, pixels = std::move(pixels)]() mutable {
                if (m_preparingSpare == pixels.size())
                    m_preparingSpare = QSize();
                // A frame a layer gave up meanwhile is as good, and already of the right size.
                if (m_spare.size() != pixels.size())
                    m_spare = std::move(pixels);
            },
            Qt::QueuedConnection);
    });
}

void PhotoFrames::waitUntilIdle()
{
    QElapsedTimer timer;
    timer.start();
    while (!isIdle() && timer.elapsed() < 30000) {
        m_pool.waitForDone(50);
        QCoreApplication::processEvents();
    }
}

} // namespace duvuved
