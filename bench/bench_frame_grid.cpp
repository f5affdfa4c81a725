// The grid over a quadrat fitted to the frame's corners against the same 50 × 50 grid over the
// rectangle, on two 1600 × 1000 canvases showing the same photo: a cell drag (each mouse-move
// frame: the event and the repaint it asks for) and hovering without a button, frame after
// frame, one canvas then the other, so both see the same machine at the same moment. Each
// figure is the perspective grid's median frame, its target 1.5 times the rectangle's.
#include "BenchCommon.h"
#include "BenchGrid.h"

#include "base/Messages.h"
#include "canvas/AnalysisCanvas.h"
#include "canvas/ImageProvider.h"
#include "canvas/ZoomProvider.h"
#include "categories/CategoriesLayerFeed.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/GridEvents.h"
#include "categories/GridLayer.h"
#include "categories/GridProvider.h"
#include "categories/HistoryProvider.h"
#include "categories/FrameGrid.h"
#include "categories/SelectionProvider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace duvuved;

namespace {

double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Cost
{
    double wall = 0;
    double cpu = 0;
};

// One canvas with its holders, its grid over the rectangle or fitted to a frame.
struct GridCanvas
{
    Messages &messages;
    ImageProvider image;
    ZoomProvider zoom;
    SelectionProvider selection;
    GridProvider grid;
    CategoryProvider categories;
    HistoryProvider history{categories};
    GridEvents gridEvents;
    AnalysisCanvas canvas{messages, image, zoom};
    CategoriesLayerFeed *feed = nullptr;
    std::optional<FrameGrid> perspective;
    SelectionArea area;

    GridCanvas(Messages &texts, const QString &photo, bool fitted) : messages(texts)
    {
        feed = new CategoriesLayerFeed(canvas.layerSystem(), selection, grid, categories, history,
                                       gridEvents);
        canvas.resize(1600, 1000);
        canvas.show();
        bench::waitExposed(canvas);
        if (!image.handleImageLoad(photo))
            qFatal("cannot load the benchmark photo");
        QCoreApplication::processEvents();
        area = bench::paintThirdOfAGrid(canvas.pixelSize(), selection, grid, categories);
        if (fitted) {
            // The far side a third shorter than the near side, as a camera tilted about 35°
            // shows the frame.
            QuadratFrame frame;
            frame.corners = {QPointF(area.x + area.width / 6, area.y),
                             QPointF(area.right() - area.width / 6, area.y),
                             QPointF(area.right(), area.bottom()), QPointF(area.x, area.bottom())};
            selection.setIsLocked(false);
            selection.setFrame(frame);
            selection.setIsLocked(true);
            perspective = FrameGrid::of(frame.corners, {50, 50});
        }
        categories.setCategory(simpleCategorySet().at(2));
        canvas.setLayerInputs({AnalysisMode::Categories, WorkflowStep::GridConfigured});
        canvas.repaint();
    }

    QPointF cellCentre(double col, double row) const
    {
        QPointF point;
        if (perspective) {
            const int c = std::min(49, int(col));
            const int r = std::min(49, int(row));
            const QPolygonF quad = perspective->cellQuad({r, c});
            // Along the cell by the fraction of the half-cell steps.
            const double u = 0.25 + 0.5 * (col - c);
            const double v = 0.25 + 0.5 * (row - r);
            point = quad[0] * (1 - u) * (1 - v) + quad[1] * u * (1 - v) + quad[2] * u * v +
                    quad[3] * (1 - u) * v;
        } else {
            point = QPointF(area.x + (col + 0.5) * area.width / 50,
                            area.y + (row + 0.5) * area.height / 50);
        }
        return canvas.mapping().mapFromSurface(zoom.panOffset() + zoom.zoomLevel() * point);
    }
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, at, canvas.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    }
    Cost frame(QPointF at, Qt::MouseButtons held)
    {
        QElapsedTimer timer;
        const double cpu = processCpuMs();
        timer.start();
        send(QEvent::MouseMove, at, Qt::NoButton, held);
        canvas.repaint();
        return {timer.nsecsElapsed() / 1e6, processCpuMs() - cpu};
    }
};

Cost medianOf(const std::vector<Cost> &costs)
{
    std::vector<double> wall, cpu;
    for (const Cost &cost : costs) {
        wall.push_back(cost.wall);
        cpu.push_back(cost.cpu);
    }
    return {bench::median(wall), bench::median(cpu)};
}

void reportRatio(const char *name, Cost perspective, Cost rectangle)
{
    std::printf("%s: perspective %.3f ms processor, %.3f ms wall; rectangle %.3f ms processor, "
                "%.3f ms wall\n",
                name, perspective.cpu, perspective.wall, rectangle.cpu, rectangle.wall);
    char label[96];
    std::snprintf(label, sizeof label, "%s, ratio by processor time", name);
    bench::report(label, perspective.cpu / rectangle.cpu, "x", 1.5);
    std::snprintf(label, sizeof label, "%s, ratio by wall clock", name);
    bench::report(label, perspective.wall / rectangle.wall, "x", 1.5);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("Generating a 6000 x 4000 JPEG photo...\n");
    const QString photo = bench::writeBenchPhoto(dir.path());
    Messages messages;
    messages.load(QStringLiteral("en"));
    GridCanvas rectangle(messages, photo, false);
    GridCanvas fitted(messages, photo, true);
    GridCanvas *const canvases[] = {&rectangle, &fitted};

    // The drag of the grid benchmark: out along the diagonal, back along the bottom row, up the
    // first column, out again; half a cell per event.
    std::vector<QPointF> path; // (column, row)
    for (double t = 0; t <= 49; t += 0.5)
        path.emplace_back(t, t);
    for (double t = 49; t >= 0; t -= 0.5)
        path.emplace_back(t, 49);
    for (double t = 49; t >= 0; t -= 0.5)
        path.emplace_back(0, t);
    for (double t = 0; t <= 49; t += 0.5)
        path.emplace_back(t, t * 0.6);

    std::vector<Cost> drag[2], hover[2];
    for (GridCanvas *canvas : canvases) {
        canvas->send(QEvent::MouseButtonPress, canvas->cellCentre(0, 0), Qt::LeftButton,
                     Qt::LeftButton);
        canvas->canvas.repaint();
    }
    for (const QPointF &step : path)
        for (int i = 0; i < 2; ++i)
            drag[i].push_back(
                canvases[i]->frame(canvases[i]->cellCentre(step.x(), step.y()), Qt::LeftButton));
    for (GridCanvas *canvas : canvases) {
        const QPointF last = path.back();
        canvas->send(QEvent::MouseButtonRelease, canvas->cellCentre(last.x(), last.y()),
                     Qt::LeftButton, Qt::NoButton);
        canvas->canvas.repaint();
    }
    for (const QPointF &step : path)
        for (int i = 0; i < 2; ++i)
            hover[i].push_back(
                canvases[i]->frame(canvases[i]->cellCentre(step.x(), step.y()), Qt::NoButton));

    std::printf("\n%zu frames each, cells painted: rectangle %lld, perspective %lld; perspective "
                "grid painted in full %d times, in part %d times\n\n",
                path.size(), qlonglong(rectangle.categories.cellCategories().size()),
                qlonglong(fitted.categories.cellCategories().size()),
                fitted.feed->gridLayer()->painter().perspective().fullRenders(),
                fitted.feed->gridLayer()->painter().perspective().partialRenders());
    reportRatio("drag frame, median", medianOf(drag[1]), medianOf(drag[0]));
    reportRatio("hover frame, median", medianOf(hover[1]), medianOf(hover[0]));
    return 0;
}
