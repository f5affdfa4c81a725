#include "TestRegistry.h"

#include "base/BackgroundPriority.h"
#include "canvas/PhotoFrames.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>

using namespace duvuved;

// Sharp frames are made one at a time on the worker; what matters is that the view asked for
// last is the one made, whatever came between.
class PhotoFramesTest : public QObject
{
    Q_OBJECT

    static PhotoFrames::Key keyAt(double zoom)
    {
        PhotoFrames::Key key;
        key.view.zoom = zoom;
        return key;
    }

    // A job that waits for `go` and then gives 4 × 4 pixels of `colour`, counting its runs.
    static PhotoFrames::Job job(QSemaphore &go, std::atomic<int> &runs, QRgb colour)
    {
        return [&go, &runs, colour] {
            go.acquire();
            ++runs;
            QImage pixels(4, 4, QImage::Format_RGB32);
            pixels.fill(colour);
            return pixels;
        };
    }

private slots:
    void aFastRunMakesTheFirstAndTheLast()
    {
        PhotoFrames frames;
        QSemaphore go;
        std::atomic<int> runs = 0;
        for (int step = 1; step <= 4; ++step)
            frames.request(keyAt(step), job(go, runs, qRgb(step, 0, 0)));
        go.release(4);
        frames.waitUntilIdle();
        QCOMPARE(runs.load(), 2);
        QVERIFY(frames.take(keyAt(1)).isNull());
        const QImage last = frames.take(keyAt(4));
        QVERIFY(!last.isNull());
        QCOMPARE(last.pixel(0, 0), qRgb(4, 0, 0));
        QVERIFY(frames.take(keyAt(4)).isNull()); // handed over once
    }

    void goingBackToTheViewBeingMadeKeepsIt()
    {
        PhotoFrames frames;
        QSemaphore go;
        std::atomic<int> runs = 0;
        frames.request(keyAt(1), job(go, runs, qRgb(1, 0, 0))); // being made
        frames.request(keyAt(2), job(go, runs, qRgb(2, 0, 0))); // waiting
        frames.request(keyAt(1), job(go, runs, qRgb(3, 0, 0))); // back again
        go.release(3);
        frames.waitUntilIdle();
        QCOMPARE(runs.load(), 1);
        QVERIFY(frames.take(keyAt(2)).isNull());
        const QImage made = frames.take(keyAt(1));
        QVERIFY(!made.isNull());
        QCOMPARE(made.pixel(0, 0), qRgb(1, 0, 0));
    }

    // On two cores, a frame made at the interface's priority takes half the time a click waits.
    void theWorkerGivesWayToTheInterface()
    {
#if !defined(__linux__)
        QSKIP("threads have no priority of their own here");
#endif
        PhotoFrames frames;
        std::atomic<int> niceness = -100;
        frames.request(keyAt(1), [&niceness] {
            niceness = threadNiceness();
            return QImage(4, 4, QImage::Format_RGB32);
        });
        frames.waitUntilIdle();
        QVERIFY2(niceness.load() > threadNiceness(), qPrintable(QString::number(niceness)));
    }

    // A frame's memory is faulted in where it is first written: readied on the worker, the
    // first frame of a photo does not wait for it.
    void readiesTheMemoryOfAFrameOfTheSizeAskedFor()
    {
        PhotoFrames frames;
        frames.prepareSpare(QSize(64, 48));
        QTRY_VERIFY(frames.hasSpare(QSize(64, 48)));
        QCOMPARE(frames.takeSpare().size(), QSize(64, 48));

        // A spare of that size is kept as it is; one of another size gives way.
        QImage kept(64, 48, QImage::Format_RGB32);
        kept.fill(Qt::red);
        frames.keepSpare(kept);
        frames.prepareSpare(QSize(64, 48));
        frames.prepareSpare(QSize(32, 16));
        QTRY_VERIFY(frames.hasSpare(QSize(32, 16)));
        QVERIFY(!frames.hasSpare(QSize(64, 48)));
        frames.prepareSpare(QSize(64, 48));
        QTRY_VERIFY(frames.hasSpare(QSize(64, 48)));
        QVERIFY(frames.takeSpare() != kept);
    }
};

DUVUVED_TEST(PhotoFramesTest)
#include "tst_PhotoFrames.moc"
