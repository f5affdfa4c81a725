// A cell drag over a 50 × 50 grid on a 1600 × 1000 canvas with a 6000 × 4000 photo: the cost of
// each mouse-move frame (the event and the repaint it asks for), against a frame that shows the
// photo's cached pixels alone. Each frame is timed by the wall clock and by the processor time
// of the process (all its threads: Qt may spread a large fill over several): on a shared
// machine the wall clock also counts the time spent waiting for a processor.
#include "BenchCommon.h"
#include "BenchGrid.h"

#include "base/Messages.h"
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
#include <ctime>
#include <vector>

using namespace duvuved;
using duvuved::bench::report;

namespace {

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// One frame's cost by the wall clock and in processor time, in milliseconds.
struct Cost
{
    double wall = 0;
    double cpu = 0;
};

template <typename Work> Cost measure(Work &&work)
{
    QElapsedTimer timer;
    const double cpu = processCpuMs();
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, processCpuMs() - cpu};
}

struct Timings
{
    Cost median;
    Cost worst;
};

Timings summarise(const std::vector<Cost> &costs)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Cost &cost : costs) {
        wall.push_back(cost.wall);
        cpu.push_back(cost.cpu);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {{wall[wall.size() / 2], cpu[cpu.size() / 2]}, {wall.back(), cpu.back()}};
}

void reportCost(const char *name, Cost cost, Cost baseline, double target)
{
    char label[96];
    std::snprintf(label, sizeof label, "%s, processor time", name);
    report(label, cost.cpu, "ms", target);
    std::printf("    ratio to the photo alone: %.2f\n", cost.cpu / baseline.cpu);
    std::snprintf(label, sizeof label, "%s, wall clock", name);
    report(label, cost.wall, "ms", target);
    std::printf("    ratio to the photo alone: %.2f\n", cost.wall / baseline.wall);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("Generating a 6000 x 4000 JPEG photo...\n");
    const QString photoPath = bench::writeBenchPhoto(dir.path());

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
    if (!image.handleImageLoad(photoPath))
        qFatal("cannot load the benchmark photo");
    QCoreApplication::processEvents(); // the remaining reduced copies
    const QSize surface = canvas.pixelSize();

    // A quadrat over most of the photo, a 50 × 50 grid, a third of the cells painted.
    const SelectionArea area = bench::paintThirdOfAGrid(surface, selection, grid, categories);
    categories.setCategory(simpleCategorySet().at(2));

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
        return measure([&] {
            move(at);
            canvas.repaint();
        });
    };
    const auto baselineFrames = [&] {
        std::vector<Cost> costs;
        for (int i = 0; i < 60; ++i)
            costs.push_back(measure([&] { canvas.repaint(); }));
        return summarise(costs).median;
    };

    // Baseline: the photo's cached pixels alone (no overlay layer drawn).
    canvas.setLayerInputs({AnalysisMode::Fauna, WorkflowStep::ImageLoaded});
    canvas.repaint();
    const Cost photoOnly = baselineFrames();
    canvas.setLayerInputs({AnalysisMode::Categories, WorkflowStep::GridConfigured});
    canvas.repaint();
    const Cost staticGrid = baselineFrames();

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
    std::vector<Cost> frames;
    for (const QPointF &at : dragPath)
        frames.push_back(timedFrame(at));
    const Timings drag = summarise(frames);
    const int fullRenders = feed->gridLayer()->painter().fullRenders() - fullBefore;
    const Cost released = measure([&] {
        release(dragPath.back());
        canvas.repaint();
    });
    const int photoRenders = photo->cacheRenders() - photoRendersBefore;

    // A fast pointer: one event takes the block from a corner cell to the whole grid, the next
    // back to the corner, 40 times over; every one of them repaints the whole grid.
    press(cellCentre(49, 49));
    canvas.repaint();
    std::vector<Cost> jumps;
    for (int i = 0; i < 40; ++i)
        jumps.push_back(timedFrame(cellCentre(i % 2 == 0 ? 0 : 49, i % 2 == 0 ? 0 : 49)));
    const Timings jump = summarise(jumps);
    release(cellCentre(49, 49));

    std::printf("\nsurface %d x %d, %zu drag frames, grid painted in full %d times during the drag,"
                " photo pixels re-made %d times\n",
                surface.width(), surface.height(), frames.size(), fullRenders, photoRenders);
    std::printf("cells painted after the drags: %d of 2500, history steps: %lld\n",
                categories.cellCategories().size(), qlonglong(history.index()));
    std::printf("photo's cached pixels alone (baseline): %.3f ms processor, %.3f ms wall\n",
                photoOnly.cpu, photoOnly.wall);
    std::printf("grid shown, nothing changed:            %.3f ms processor, %.3f ms wall\n\n",
                staticGrid.cpu, staticGrid.wall);
    reportCost("drag frame, median", drag.median, photoOnly, 3.0);
    reportCost("drag frame, worst", drag.worst, photoOnly, 3.0);
    const auto over = [&frames](double Cost::*field) {
        return std::count_if(frames.begin(), frames.end(),
                             [field](const Cost &cost) { return cost.*field > 3.0; });
    };
    std::printf("    frames over 3 ms: %td by processor time, %td by the wall clock, of %zu\n",
                over(&Cost::cpu), over(&Cost::wall), frames.size());
    reportCost("one event, corner cell <-> whole grid, median", jump.median, photoOnly, 3.0);
    reportCost("one event, corner cell <-> whole grid, worst", jump.worst, photoOnly, 3.0);
    std::printf("release (writes the cells, one undo step): %.3f ms processor, %.3f ms wall\n",
                released.cpu, released.wall);
    return 0;
}
