#include "TestRegistry.h"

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
};

DUVUVED_TEST(PhotoFramesTest)
#include "tst_PhotoFrames.moc"
