// The canvas with a 6000 × 4000 photo in a 1600 × 1000 window: time from loading to the first
// painted frame, frames where only overlays change, frames after a view change, and the memory
// the loaded photo costs.
#include "BenchCommon.h"

#include "base/Messages.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/BaseLayer.h"
#include "canvas/ImageProvider.h"
#include "canvas/RenderContext.h"
#include "canvas/ZoomProvider.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("Generating a 6000 x 4000 JPEG photo...\n");
    const QString path = bench::writeBenchPhoto(dir.path());
    std::printf("photo file: %.1f MB\n", QFileInfo(path).size() / 1e6);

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
    canvas.setLayerInputs({AnalysisMode::Categories, WorkflowStep::GridConfigured});
    canvas.setSelectionState(true, false); // a grid needs a locked selection
    int overlayFrames = 0;
    canvas.layerSystem().factory().setCreator(LayerName::Grid, [&overlayFrames] {
        return std::make_unique<GridLikeLayer>(overlayFrames);
    });
    canvas.layerSystem().rebuildLayers();
    canvas.repaint();
    const double rssBefore = bench::residentMb();

    // Baseline: the decoder alone, from the file.
    qint64 decodedBytes = 0;
    const double decodeMs = medianMs(3, [&] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        const QImage decoded = reader.read();
        decodedBytes = decoded.sizeInBytes();
    });

    // (a) From handleImageLoad to the first painted frame; then the event loop runs on, as it
    // does in the program (it makes the remaining reduced copies there).
    std::vector<double> loads;
    double settleMs = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        image.handleImageLoad(path);
        canvas.repaint();
        loads.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        QCoreApplication::processEvents();
        settleMs = std::max(settleMs, timer.nsecsElapsed() / 1e6);
    }
    std::sort(loads.begin(), loads.end());
    const double loadMs = loads[1];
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

    // (c) Frames after a zoom or pan change (the layer set is rebuilt and the view re-drawn).
    const double zooms[] = {1.3, 2.0, 3.5, 0.7, 1.0, 4.2, 1.6, 2.6};
    int step = 0;
    double worstViewMs = 0;
    const double viewMs = medianMs(24, [&] {
        QElapsedTimer timer;
        timer.start();
        if (step % 2 == 0)
            zoom.setZoomLevel(zooms[(step / 2) % 8]);
        else
            zoom.setPanOffset(QPointF(-37.0 * step, -21.0 * step));
        canvas.repaint();
        worstViewMs = std::max(worstViewMs, timer.nsecsElapsed() / 1e6);
        ++step;
    });
    image.setImageRotation(12.5);
    const double rotatedMs = medianMs(8, [&] {
        zoom.setPanOffset(QPointF(-11.0 * step++, -5.0));
        canvas.repaint();
    });

    const double decodedMb = decodedBytes / (1024.0 * 1024.0);
    // Every timed frame must really have been painted.
    std::printf("frames painted: %d (at least %d)\n", overlayFrames, 1 + 3 + 60 + 24 + 8);
    std::printf("\ndecode alone (QImageReader)                      %10.3f ms\n", decodeMs);
    std::printf("drawing cached pixels alone (1600 x 1000)        %10.3f ms\n", blitMs);
    std::printf("decoded photo                                    %10.3f MB\n", decodedMb);
    std::printf("resident before load                             %10.3f MB\n\n", rssBefore);

    report("(a) load to first painted frame", loadMs, "ms", 1.3 * decodeMs);
    std::printf("    ratio to decode alone: %.2f (target <= 1.3)\n", loadMs / decodeMs);
    std::printf("    then, in the event loop, the other reduced copies: %.1f ms\n", settleMs);
    report("(b) overlay-only frame", overlayMs, "ms", 3.0);
    std::printf("    ratio to cached pixels alone: %.2f (target <= 3)\n", overlayMs / blitMs);
    report("(c) frame after zoom or pan change (median)", viewMs, "ms", 40.0);
    report("(c) frame after zoom or pan change (worst)", worstViewMs, "ms", 40.0);
    report("    rotated photo, frame after pan change", rotatedMs, "ms", 40.0);
    report("(d) resident memory after load", rssAfter, "MB", decodedMb + 80.0);
    std::printf("    growth over the process before loading: %.1f MB\n", rssAfter - rssBefore);
    return 0;
}
