// A cell drag over a 50 × 50 grid on a 1600 × 1000 canvas with a 6000 × 4000 photo: the cost of
// each mouse-move frame (the event and the repaint it asks for), against a frame that shows the
// photo's cached pixels alone.
#include "BenchCommon.h"

#include "app/Messages.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/ImageLayer.h"
#include "canvas/ImageProvider.h"
#include "canvas/ZoomProvider.h"
#include "categories/CategoriesLayerFeed.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/GridEvents.h"
#include "categories/GridLayer.h"
#include "categories/GridProvider.h"
#include "categories/HistoryProvider.h"
#include "categories/SelectionProvider.h"

#include <QApplication>
#include <QImageWriter>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace duvuved;
using duvuved::bench::medianMs;
using duvuved::bench::report;

namespace {

// Something photo-like for the JPEG coder: smooth light, mottled patches and fine grain.
QString writePhoto(const QString &dir)
{
    QImage photo(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator random(12);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int patch = int(64 * std::sin(x / 97.0) * std::cos(y / 61.0));
            const int grain = int(random.bounded(24)) - 12;
            line[x] = qRgb(std::clamp(90 + x / 100 + patch + grain, 0, 255),
                           std::clamp(120 + y / 80 - patch / 2 + grain, 0, 255),
                           std::clamp(100 + patch / 3 + grain, 0, 255));
        }
    }
    const QString path = dir + QStringLiteral("/station.jpg");
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    if (!writer.write(photo))
        qFatal("cannot write the benchmark photo");
    return path;
}

struct Timings
{
    double median = 0;
    double worst = 0;
};

Timings summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("Generating a 6000 x 4000 JPEG photo...\n");
    const QString path = writePhoto(dir.path());

    Messages messages;
    messages.load(QStringLiteral("en"));
    ImageProvider image;
    ZoomProvider zoom;
    SelectionProvider selection;
    GridProvider grid;
    CategoryProvider categories;
    HistoryProvider history(categories);
    GridEvents gridEvents;
    AnalysisCanvas canvas(messages, image, zoom);
    auto *feed = new CategoriesLayerFeed(canvas.layerSystem(), selection, grid, categories, history,
                                         gridEvents);
    canvas.resize(1600, 1000);
    canvas.show();
    QElapsedTimer exposing;
    exposing.start();
    while ((!canvas.windowHandle() || !canvas.windowHandle()->isExposed()) &&
           exposing.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!image.handleImageLoad(path))
        qFatal("cannot load the benchmark photo");
    QCoreApplication::processEvents(); // the remaining reduced copies
    const QSize surface = canvas.pixelSize();

    // A quadrat over most of the photo, a 50 × 50 grid, a third of the cells painted.
    const SelectionArea area{surface.width() * 0.08, surface.height() * 0.06,
                             surface.width() * 0.84, surface.height() * 0.88};
    selection.setSelection(area);
    selection.setIsLocked(true);
    grid.setGrid({50, 50});
    const QList<Category> set = simpleCategorySet();
    categories.setCategories(set);
    CellCategories painted;
    for (int number = 1; number <= 2500; number += 3)
        painted.insert(number, set.at(number % 2 == 0 ? 3 : 0));
    categories.setCellCategories(painted);
    categories.setCategory(set.at(2));

    const auto cellCentre = [&](double col, double row) {
        const QPointF canvasPoint(area.x + (col + 0.5) * area.width / 50,
                                  area.y + (row + 0.5) * area.height / 50);
        return canvas.mapping().mapFromSurface(zoom.panOffset() + zoom.zoomLevel() * canvasPoint);
    };
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        QMouseEvent event(type, at, at, canvas.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    };
    const auto press = [&](QPointF at) {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    };
    const auto release = [&](QPointF at) {
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    };
    const auto move = [&](QPointF at) {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    };
    const auto timedFrame = [&](QPointF at) {
        QElapsedTimer timer;
        timer.start();
        move(at);
        canvas.repaint();
        return timer.nsecsElapsed() / 1e6;
    };

    // Baseline: the photo's cached pixels alone (no overlay layer drawn).
    canvas.setLayerInputs({AnalysisMode::Fauna, WorkflowStep::ImageLoaded});
    canvas.repaint();
    const double photoOnlyMs = medianMs(60, [&] { canvas.repaint(); });
    canvas.setLayerInputs({AnalysisMode::Categories, WorkflowStep::GridConfigured});
    canvas.repaint();
    const double staticGridMs = medianMs(60, [&] { canvas.repaint(); });

    const ImageLayer *photo = canvas.layerSystem().layerAs<ImageLayer>(LayerName::Image);
    const int photoRendersBefore = photo->cacheRenders();
    const int fullBefore = feed->gridLayer()->painter().fullRenders();

    // The drag: half a cell per event, out along the diagonal to the far corner, back along the
    // bottom row, up the first column (the block shrinks), and out along the diagonal again.
    std::vector<QPointF> dragPath;
    for (double t = 0; t <= 49; t += 0.5)
        dragPath.push_back(cellCentre(t, t));
    for (double t = 49; t >= 0; t -= 0.5)
        dragPath.push_back(cellCentre(t, 49));
    for (double t = 49; t >= 0; t -= 0.5)
        dragPath.push_back(cellCentre(0, t));
    for (double t = 0; t <= 49; t += 0.5)
        dragPath.push_back(cellCentre(t, t * 0.6));
    press(cellCentre(0, 0));
    canvas.repaint();
    std::vector<double> frames;
    for (const QPointF &at : dragPath)
        frames.push_back(timedFrame(at));
    const Timings drag = summarise(frames);
    QElapsedTimer releaseTimer;
    releaseTimer.start();
    release(dragPath.back());
    canvas.repaint();
    const double releaseMs = releaseTimer.nsecsElapsed() / 1e6;
    const int photoRenders = photo->cacheRenders() - photoRendersBefore;
    const int fullRenders = feed->gridLayer()->painter().fullRenders() - fullBefore;

    // A fast pointer: one event takes the block from a corner cell to the whole grid.
    press(cellCentre(49, 49));
    canvas.repaint();
    const double jumpMs = timedFrame(cellCentre(0, 0));
    release(cellCentre(0, 0));

    std::printf("\nsurface %d x %d, %zu drag frames, grid painted in full %d times during the drag,"
                " photo pixels re-made %d times\n",
                surface.width(), surface.height(), frames.size(), fullRenders, photoRenders);
    std::printf("cells painted after the drags: %d of 2500, history steps: %lld\n",
                categories.cellCategories().size(), qlonglong(history.index()));
    std::printf("photo's cached pixels alone (baseline)           %10.3f ms\n", photoOnlyMs);
    std::printf("grid shown, nothing changed                      %10.3f ms\n\n", staticGridMs);
    report("drag frame, median", drag.median, "ms", 3.0);
    std::printf("    ratio to the photo alone: %.2f\n", drag.median / photoOnlyMs);
    report("drag frame, worst", drag.worst, "ms", 3.0);
    std::printf("    ratio to the photo alone: %.2f\n", drag.worst / photoOnlyMs);
    report("one event from a corner to the whole grid", jumpMs, "ms", 3.0);
    std::printf("    ratio to the photo alone: %.2f\n", jumpMs / photoOnlyMs);
    std::printf("release (writes the cells, one undo step)        %10.3f ms\n", releaseMs);
    return 0;
}
