// Shape editing with 300 outlines of 200 vertices and one freehand outline of 5 000 vertices on
// a 6000 x 4000 photo in a 1600 x 1000 canvas: the frames of a vertex drag of the large outline
// (preview and painting), the commit at the release (area, store, list section) and the canvas
// frame that follows it.
// Each figure is printed against its target and against the photo's cached pixels painted
// alone in the same run, the two measured by turns so a busy moment of the shared machine
// weighs on both alike.
#include "BenchSession.h"

#include "app/sections/SpecimensSection.h"
#include "specimens/flora/FloraGesture.h"
#include "specimens/flora/FloraLayerFeed.h"
#include "specimens/geometry/ShapePath.h"

#include <QApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using namespace duvuved;
using duvuved::bench::elapsedMs;
using duvuved::bench::median;
using duvuved::bench::report;

namespace {

// A closed outline of `count` vertices round `centre`, with `waves` waves along it.
QList<QPointF> blob(QPointF centre, double radius, int count, double phase, int waves = 5)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i) {
        const double t = 2 * std::numbers::pi * i / count;
        const double r = radius * (1 + 0.15 * std::sin(waves * t + phase));
        points.append(centre + QPointF(r * std::cos(t), r * std::sin(t)));
    }
    return points;
}

Specimen outline(const QString &id, const QList<QPointF> &vertices, const SpeciesGroup &group,
                 const Species &kind, int number)
{
    Specimen specimen =
        bench::SpecimenBench::specimenOf(SpecimenType::Flora, id, group, kind, number);
    ShapeCoordinates shape;
    shape.shapeType = QStringLiteral("freehand");
    shape.path = pointsToPath(vertices);
    const QPointF centre = meanPoint(vertices);
    shape.x = centre.x();
    shape.y = centre.y();
    specimen.coordinates = shape;
    specimen.area = 10;
    return specimen;
}

} // namespace

int main(int argc, char **argv)
{
    bench::SpecimenBench bench(argc, argv);
    SpeciesProvider &species = bench.species;
    SpecimenProvider &store = bench.store;
    AnalysisCanvas &canvas = bench.canvas;
    auto *feed = new FloraLayerFeed(canvas.layerSystem(), store);
    bench.showPhoto();
    bench.showList(new SpecimensSection(SpecimenType::Flora, bench.messages, species, store));
    bench.calibrateFlora();
    const SpeciesGroup group = species.getFloraGroups().first();
    const QList<Species> kinds = species.getSpeciesByGroupId(*group.id);
    const QSize surface = canvas.pixelSize();
    const QPointF middle(surface.width() / 2.0, surface.height() / 2.0);
    QRandomGenerator random(11);
    QList<Specimen> outlines;
    for (int i = 0; i < 300; ++i) {
        // Clear of the large outline in the middle.
        QPointF centre;
        do {
            centre = QPointF(40 + random.bounded(surface.width() - 80),
                             40 + random.bounded(surface.height() - 80));
        } while (std::hypot(centre.x() - middle.x(), centre.y() - middle.y()) < 400);
        outlines.append(
            outline(QStringLiteral("outline-%1").arg(i),
                    blob(centre, 12 + random.bounded(20), 200, random.generateDouble() * 6.28),
                    group, kinds.at(i % kinds.size()), i + 1));
    }
    // 5 000 vertices about 1.1 units apart along a lobed outline, as a long freehand stroke
    // leaves them (samples are more than 1 unit apart).
    const QList<QPointF> large = blob(middle, 300, 5000, 0.3, 18);
    outlines.append(outline(QStringLiteral("large"), large, group, kinds.first(), 301));
    store.setSpecimens(outlines);
    store.setSelectedGroupId(*group.id);
    store.setSelectedSpeciesId(*kinds.first().id);
    store.setDrawingTool(DrawingTool::Freehand);

    const auto showOutlines = [&](bool shown) {
        canvas.setLayerInputs({AnalysisMode::Flora,
                               shown ? WorkflowStep::AnalysisComplete : WorkflowStep::ImageLoaded,
                               false, false, shown});
    };
    bench.watchRedraws();

    // The large outline opened by a double click on its centre point.
    showOutlines(true);
    canvas.repaint();
    const QPointF centre = meanPoint(large);
    for (int i = 0; i < 2; ++i) {
        bench.sendMouse(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
        bench.sendMouse(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    }
    const EditingController &editing = feed->gesture().editing;
    if (!editing.isEditing() || editing.editingSpecimen()->id != QStringLiteral("large"))
        qFatal("the large outline did not open for editing");
    bench.paintAsked();

    // Each round grabs vertex 0 and drags it 200 moves out and back, every move painted; then
    // the release commits the new shape (area, store, list section, canvas).
    std::vector<double> moves;
    std::vector<double> photoOnly;
    std::vector<double> commits;
    std::vector<double> nextFrames;
    const qsizetype stepsBefore = store.history(SpecimenType::Flora).position();
    for (int round = 0; round < 5; ++round) {
        const QPointF grabbed = parsePath(editing.editingSpecimen()->shape()->path).first();
        bench.sendMouse(QEvent::MouseButtonPress, grabbed, Qt::LeftButton, Qt::LeftButton);
        if (!editing.isDragging())
            qFatal("the vertex was not grabbed");
        bench.paintAsked();
        for (int i = 1; i <= 200; ++i) {
            if (i % 10 == 0) {
                showOutlines(false);
                canvas.repaint();
                photoOnly.push_back(elapsedMs([&] { canvas.repaint(); }));
                showOutlines(true);
                canvas.repaint();
            }
            const double out = 60.0 * std::sin(std::numbers::pi * i / 200.0);
            const QPointF point = grabbed + QPointF(out, 0.4 * out + (round + 1) * 4.0);
            moves.push_back(elapsedMs([&] {
                bench.sendMouse(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
                bench.paintAsked();
            }));
        }
        commits.push_back(elapsedMs([&] {
            bench.sendMouse(QEvent::MouseButtonRelease, grabbed, Qt::LeftButton, Qt::NoButton);
            bench.settleList();
        }));
        nextFrames.push_back(elapsedMs([&] { bench.paintAsked(); }));
    }
    const qsizetype steps = store.history(SpecimenType::Flora).position() - stepsBefore;

    // The whole outline dragged by its centre handle: every vertex moves at every frame.
    std::vector<double> shapeMoves;
    const ShapeCoordinates &opened = *editing.editingSpecimen()->shape();
    const QPointF handle(opened.x, opened.y);
    bench.sendMouse(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
    bench.paintAsked();
    for (int i = 1; i <= 50; ++i)
        shapeMoves.push_back(elapsedMs([&] {
            bench.sendMouse(QEvent::MouseMove, handle + QPointF(i, 0.5 * i), Qt::NoButton,
                            Qt::LeftButton);
            bench.paintAsked();
        }));
    bench.sendMouse(QEvent::MouseButtonRelease, handle, Qt::LeftButton, Qt::NoButton);
    bench.paintAsked();
    const double photoMs = median(photoOnly);
    const double moveMs = median(moves);
    const double commitMs = median(commits);
    const double nextFrameMs = median(nextFrames);
    const double shapeMoveMs = median(shapeMoves);

    std::printf("\nsurface %d x %d, %lld outlines, the edited one of %lld vertices; %lld undo "
                "steps for %zu drags\n",
                surface.width(), surface.height(), qlonglong(store.specimens().size()),
                qlonglong(parsePath(editing.editingSpecimen()->shape()->path).size()),
                qlonglong(steps), commits.size());
    std::printf("photo's cached pixels alone (baseline)           %10.3f ms\n\n", photoMs);
    report("(a) frame of a vertex drag, 5 000 vertices", moveMs, "ms", 4.0);
    std::printf("    ratio to the cached pixels alone: %.2f; worst: %.3f ms\n", moveMs / photoMs,
                *std::max_element(moves.begin(), moves.end()));
    report("(b) commit of the drag (area, store, list)", commitMs, "ms", 20.0);
    std::printf("    ratio to the cached pixels alone: %.2f; worst: %.3f ms\n", commitMs / photoMs,
                *std::max_element(commits.begin(), commits.end()));
    // The recorded outlines are drawn afresh once the list changed; no target of its own.
    std::printf("(c) the canvas frame after the commit               %10.3f ms (ratio %.2f)\n",
                nextFrameMs, nextFrameMs / photoMs);
    std::printf("(d) frame of a drag of the whole outline            %10.3f ms (ratio %.2f)\n",
                shapeMoveMs, shapeMoveMs / photoMs);
    return 0;
}
