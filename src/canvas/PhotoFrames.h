#pragma once

#include "ViewCache.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <utility>

namespace duvuved {

// Sharp pixels of the photo for a view, made on a worker thread while the interface shows a
// quicker, coarser frame. One is made at a time; asking for another view while one is made
// replaces any that was waiting, so a fast run of zooms makes only the first and the last.
class PhotoFrames : public QObject
{
    Q_OBJECT
public:
    // What the pixels are for: the view, the photo (by identity) and its rotation.
    struct Key
    {
        ViewCache::View view;
        const void *image = nullptr;
        double rotation = 0.0;

        bool operator==(const Key &) const = default;
    };
    using Job = std::function<QImage()>;

    explicit PhotoFrames(QObject *parent = nullptr);
    // Waits for the pixels being made.
    ~PhotoFrames() override;

    // The pixels made for `key` (the whole widget in device pixels), handed over once; null
    // when they are not ready.
    QImage take(const Key &key);
    // Asks for the pixels of `key`, made by `job` on the worker thread; nothing when they are
    // made, being made or waiting already.
    void request(const Key &key, Job job);
    bool isIdle() const { return !m_running && !m_waiting; }
    // Runs the event loop until every asked-for frame is made (for tests and benchmarks).
    void waitUntilIdle();

    // The pixels of a frame a layer gave up, kept for the next layer to paint into: memory in
    // use already is written at once, while a fresh frame's pages are first faulted in, which
    // costs more than drawing it (17 ms for 1600 x 1000 on a virtual machine).
    void keepSpare(QImage pixels) { m_spare = std::move(pixels); }
    QImage takeSpare() { return std::exchange(m_spare, QImage()); }
    // Readies, on the worker thread, the memory of a frame of `deviceSize` as the spare, unless
    // one of that size is kept already: the first frame of a photo then paints into memory in
    // use, as later frames do. Asked for as a photo starts to load.
    void prepareSpare(QSize deviceSize);
    bool hasSpare(QSize deviceSize) const { return m_spare.size() == deviceSize; }

Q_SIGNALS:
    // Pixels asked for are ready: the frame should be drawn again.
    void frameReady();

private:
    void start(Key key, Job job);
    void finished(const Key &key, QImage pixels);

    QThreadPool m_pool;
    std::optional<Key> m_running;
    std::optional<Key> m_latest; // the view asked for last
    std::optional<std::pair<Key, Job>> m_waiting;
    std::optional<std::pair<Key, QImage>> m_ready;
    QImage m_spare;
    QSize m_preparingSpare;
};

} // namespace duvuved
