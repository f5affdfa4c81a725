// The canvas with a 6000 × 4000 photo (24 MP) and a 12000 × 8000 one (96 MP) in a 1600 × 1000
// window: time from loading to the first painted frame, frames where only overlays change,
// frames after a view change (the quick one, and the sharp one that follows), and the memory the
// loaded photo costs. Each photo is measured in a process of its own, so that the memory of one
// does not count in the other's.
#include "BenchCommon.h"

#include "base/Messages.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/BaseLayer.h"
#include "canvas/ImageLayer.h"
#include "canvas/ImageProvider.h"
#include "canvas/LayerSystem.h"
#include "canvas/RenderContext.h"
#include "canvas/ZoomProvider.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace duvuved;
using duvuved::bench::medianMs;
using duvuved::bench::report;

namespace {

// An overlay like a grid over a selection: a rectangle and 15 × 15 cells.
class GridLikeLayer : public BaseLayer
{
public:
    explicit GridLikeLayer(int &frames) : frame(frames) {}
    void draw(const RenderContext &context) override
    {
        QPainter &p = *context.ctx;
        p.save();
        p.translate(context.panOffset);
        p.scale(context.zoomLevel, context.zoomLevel);
        const QRectF area(200, 120, 700, 560);
        p.setPen(QPen(QColor(25, 118, 210), 2 / context.zoomLevel));
        for (int i = 0; i <= 15; ++i) {
            const double x = area.left() + area.width() * i / 15;
            const double y = area.top() + area.height() * i / 15;
            p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
            p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
        p.fillRect(QRectF(area.left() + (frame % 15) * area.width() / 15, area.top(),
                          area.width() / 15, area.height() / 15),
                   QColor(46, 125, 50, 110));
        p.restore();
        ++frame;
    }
    int &frame; // frames painted, over every instance
};

// Measures everything for the photo at `path`; `label` names it ("24 MP").
int measurePhoto(const QString &path, const QString &label)
{
    const QByteArray name = label.toUtf8();
    std::printf("\n== %s photo (%.1f MB file)\n", name.constData(), QFileInfo(path).size() / 1e6);

    Messages messages;
    messages.load(QStringLiteral("en"));
    ImageProvider image;
    ZoomProvider zoom;
    AnalysisCanvas canvas(messages, image, zoom);
    canvas.resize(1600, 1000);
    canvas.show();
    QElapsedTimer exposing;
    exposing.start();
    while ((!canvas.windowHandle() || !canvas.windowHandle()->isExposed()) &&
           exposing.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    image.prepareDecoders(); // as the program does once its window is up
    canvas.setLayerInputs({AnalysisMode::Categories, WorkflowStep::GridConfigured});
    canvas.setSelectionState(true, false); // a grid needs a locked selection
    int overlayFrames = 0;
    canvas.layerSystem().factory().setCreator(LayerName::Grid, [&overlayFrames] {
        return std::make_unique<GridLikeLayer>(overlayFrames);
    });
    canvas.layerSystem().rebuildLayers();
    canvas.repaint();
    PhotoFrames &frames = canvas.layerSystem().photoFrames();
    const auto photoIsSharp = [&] {
        const auto *layer = canvas.layerSystem().layerAs<ImageLayer>(LayerName::Image);
        return layer && layer->isSharp();
    };
    const double rssBefore = bench::residentMb();

    // Baseline: the decoder alone, from the file; measured between the loads below.
    qint64 decodedBytes = 0;
    std::vector<double> decodes;
    const auto decodeOnce = [&] {
        QElapsedTimer timer;
        timer.start();
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage decoded = reader.read();
        decodedBytes = decoded.sizeInBytes();
        decodes.push_back(timer.nsecsElapsed() / 1e6);
    };

    // (a) From asking for the photo, as the image button does, to the first painted frame that
    // shows it (its preview, for a large photo), and on to the frame that shows it sharp; the
    // event loop runs meanwhile, waiting for events as it does in the program. A tick every
    // millisecond meanwhile stands for the user's clicks and keys: the longest gap between two
    // ticks is the longest the window kept one waiting. (The loop must wait for events, not
    // poll for them: a polling loop is itself a busy thread, which the system shares the cores
    // out with the decoding threads by time slices, and its gaps are those slices.)
    int photosShown = 0;
    QObject::connect(&image, &ImageProvider::imageChanged, [&photosShown] { ++photosShown; });
    std::vector<double> loads;
    std::vector<double> sharpLoads;
    double longestStall = 0;
    QElapsedTimer timer;
    double lastTick = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = timer.nsecsElapsed() / 1e6;
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    const auto waitForEvents = [] {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    };
    for (int i = 0; i < 3; ++i) {
        decodeOnce();
        const int before = photosShown;
        timer.start();
        lastTick = 0;
        ticker.start();
        image.loadImage(path);
        while (photosShown == before && timer.elapsed() < 60000)
            waitForEvents();
        canvas.repaint();
        loads.push_back(timer.nsecsElapsed() / 1e6);
        // Until the frame shows the photo sharp: the last pixels come, and are asked for, in
        // frames painted meanwhile.
        while ((image.isLoading() || !frames.isIdle() || !photoIsSharp()) &&
               timer.elapsed() < 60000)
            waitForEvents();
        ticker.stop();
        QCoreApplication::processEvents();
        canvas.repaint();
        sharpLoads.push_back(timer.nsecsElapsed() / 1e6);
        if (!photoIsSharp())
            std::printf("    (the photo is not sharp after the load)\n");
    }
    std::sort(loads.begin(), loads.end());
    std::sort(sharpLoads.begin(), sharpLoads.end());
    std::sort(decodes.begin(), decodes.end());
    const double decodeMs = decodes[1];
    const double loadMs = loads[1];
    const double sharpLoadMs = sharpLoads[1];
    // The reduced copies made on the worker have joined the photo.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    const double rssAfter = bench::residentMb();

    // (b) Frames in which only an overlay changes; baseline: drawing the cached pixels alone.
    QImage cached(canvas.size(), QImage::Format_RGB32);
    cached.fill(Qt::darkGray);
    QImage screen(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    const double blitMs = medianMs(60, [&] {
        QPainter painter(&screen);
        painter.drawImage(QPoint(0, 0), cached);
    });
    const double overlayMs = medianMs(60, [&] {
        canvas.layerSystem().requestRedraw();
        canvas.repaint();
    });

    // (c) Frames after a zoom or pan change (the layer set is rebuilt and the view drawn
    // quickly), then the frame that shows the sharp pixels made meanwhile.
    const double zooms[] = {1.3, 2.0, 3.5, 0.7, 1.0, 4.2, 1.6, 2.6, 6.0, 8.0};
    int step = 0;
    double worstViewMs = 0;
    std::vector<double> viewFrames;
    double worstSharpMs = 0;
    std::vector<double> sharpFrames;
    int unsharp = 0;
    for (int run = 0; run < 30; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (step % 2 == 0)
            zoom.setZoomLevel(zooms[(step / 2) % 10]);
        else
            zoom.setPanOffset(QPointF(-37.0 * step, -21.0 * step));
        const double changeMs = timer.nsecsElapsed() / 1e6;
        canvas.repaint();
        const double quickMs = timer.nsecsElapsed() / 1e6;
        worstViewMs = std::max(worstViewMs, quickMs);
        viewFrames.push_back(quickMs);
        if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
            std::printf("    step %d zoom %.1f: %.2f ms (the change itself %.2f ms)\n", step,
                        zoom.zoomLevel(), quickMs, changeMs);
        ++step;
        frames.waitUntilIdle(); // runs the event loop: the sharp frame is painted there
        timer.restart();
        canvas.repaint();
        const double sharpMs = timer.nsecsElapsed() / 1e6;
        sharpFrames.push_back(sharpMs);
        worstSharpMs = std::max(worstSharpMs, sharpMs);
        if (!photoIsSharp())
            ++unsharp;
    }
    image.setImageRotation(12.5);
    std::vector<double> rotatedFrames;
    for (int run = 0; run < 8; ++run) {
        QElapsedTimer timer;
        timer.start();
        zoom.setPanOffset(QPointF(-11.0 * step++, -5.0));
        canvas.repaint();
        rotatedFrames.push_back(timer.nsecsElapsed() / 1e6);
        frames.waitUntilIdle();
    }
    std::sort(viewFrames.begin(), viewFrames.end());
    std::sort(rotatedFrames.begin(), rotatedFrames.end());
    const double viewMs = viewFrames[viewFrames.size() / 2];
    const double rotatedMs = rotatedFrames[rotatedFrames.size() / 2];
    const double worstRotatedMs = rotatedFrames.back();

    const double decodedMb = decodedBytes / (1024.0 * 1024.0);
    // Every timed frame must really have been painted.
    std::printf("frames painted: %d (at least %d); views left without sharp pixels: %d\n",
                overlayFrames, 1 + 3 + 60 + 30 + 8, unsharp);
    std::printf("decode alone (QImageReader)                      %10.3f ms\n", decodeMs);
    std::printf("drawing cached pixels alone (1600 x 1000)        %10.3f ms\n", blitMs);
    std::printf("decoded photo                                    %10.3f MB\n", decodedMb);
    std::printf("resident before load                             %10.3f MB\n\n", rssBefore);

    report("(a) load to the first visible photo", loadMs, "ms", 0.4 * decodeMs);
    std::printf("    ratio to decode alone: %.2f (target <= 0.4)\n", loadMs / decodeMs);
    report("(a) load to the sharp frame", sharpLoadMs, "ms", 1.3 * decodeMs);
    std::printf("    ratio to decode alone: %.2f (target <= 1.3)\n", sharpLoadMs / decodeMs);
    report("(a) longest the window waited between events meanwhile", longestStall, "ms", 16.0);
    report("(b) overlay-only frame", overlayMs, "ms", 3.0);
    std::printf("    ratio to cached pixels alone: %.2f (target <= 3)\n", overlayMs / blitMs);
    report("(c) frame after zoom or pan change (median)", viewMs, "ms", 16.0);
    std::printf("    ratio to cached pixels alone: %.2f\n", viewMs / blitMs);
    report("(c) frame after zoom or pan change (worst)", worstViewMs, "ms", 16.0);
    std::sort(sharpFrames.begin(), sharpFrames.end());
    report("(c) frame showing the sharp pixels (median)", sharpFrames[sharpFrames.size() / 2], "ms",
           16.0);
    report("(c) frame showing the sharp pixels (worst)", worstSharpMs, "ms", 16.0);
    report("    rotated photo, frame after pan change", rotatedMs, "ms", 16.0);
    report("    rotated photo, worst frame", worstRotatedMs, "ms", 16.0);
    report("(d) resident memory after load", rssAfter, "MB", decodedMb + 80.0);
    char line[96];
    std::snprintf(line, sizeof line, "resident memory over decoded pixels, %s", name.constData());
    report(line, rssAfter - decodedMb, "MB", 80.0);
    std::printf("    growth over the process before loading: %.1f MB\n", rssAfter - rssBefore);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args.at(1) == QLatin1String("--photo"))
        return measurePhoto(args.at(2), args.at(3));

    QTemporaryDir dir;
    int failed = 0;
    const struct
    {
        QSize size;
        const char *label;
    } photos[] = {{QSize(6000, 4000), "24 MP"}, {QSize(12000, 8000), "96 MP"}};
    for (const auto &photo : photos) {
        std::printf("Generating a %d x %d JPEG photo...\n", photo.size.width(),
                    photo.size.height());
        std::fflush(stdout);
        const QString path = bench::writeBenchPhoto(dir.path(), photo.size);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--photo"), path, QString::fromLatin1(photo.label)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            ++failed;
        QFile::remove(path);
    }
    return failed;
}
