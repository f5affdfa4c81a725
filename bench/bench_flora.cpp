// Flora drawing with 300 outlines of 200 vertices on a 6000 x 4000 photo in a 1600 x 1000
// canvas: a frame for a hover change, the frames of a freehand stroke of 5 000 samples near its
// end, and finishing that stroke (area, store, list section, canvas). Each figure is printed
// against its target and against the photo's cached pixels painted alone in the same run, the
// two measured by turns so a busy moment of the shared machine weighs on both alike. The grid
// and fauna markers of a full session are not drawn here: this measures the flora layer alone.
#include "BenchGrid.h"
#include "BenchSession.h"

#include "app/sections/SpecimensSection.h"
#include "categories/CategoriesLayerFeed.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/GridEvents.h"
#include "categories/GridProvider.h"
#include "categories/HistoryProvider.h"
#include "categories/SelectionProvider.h"
#include "specimens/fauna/FaunaLayerFeed.h"
#include "specimens/flora/FloraLayerFeed.h"
#include "specimens/flora/FloraOutlineCache.h"
#include "specimens/geometry/ShapePath.h"

#include <QApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace duvuved;
using duvuved::bench::elapsedMs;
using duvuved::bench::median;
using duvuved::bench::report;

namespace {

// A closed wavy outline of `count` vertices round `centre`.
QList<QPointF> blob(QPointF centre, double radius, int count, QRandomGenerator &random)
{
    QList<QPointF> points;
    const double phase = random.generateDouble() * 6.28;
    for (int i = 0; i < count; ++i) {
        const double t = 2 * 3.141592653589793 * i / count;
        const double r = radius * (1 + 0.15 * std::sin(5 * t + phase));
        points.append(centre + QPointF(r * std::cos(t), r * std::sin(t)));
    }
    return points;
}

} // namespace

int main(int argc, char **argv)
{
    bench::SpecimenBench bench(argc, argv);
    SpeciesProvider &species = bench.species;
    SpecimenProvider &store = bench.store;
    AnalysisCanvas &canvas = bench.canvas;
    // The grid and fauna layers are there as in the window, with their work below.
    SelectionProvider selection;
    GridProvider grid;
    CategoryProvider categories;
    HistoryProvider history(categories);
    GridEvents gridEvents;
    new CategoriesLayerFeed(canvas.layerSystem(), selection, grid, categories, history, gridEvents);
    new FaunaLayerFeed(canvas.layerSystem(), store);
    auto *feed = new FloraLayerFeed(canvas.layerSystem(), store);
    bench.showPhoto();
    bench.showList(new SpecimensSection(SpecimenType::Flora, bench.messages, species, store));
    bench.calibrateFlora();
    const SpeciesGroup group = species.getFloraGroups().first();
    const QList<Species> kinds = species.getSpeciesByGroupId(*group.id);
    const QSize surface = canvas.pixelSize();
    QRandomGenerator random(11);
    QList<Specimen> outlines;
    for (int i = 0; i < 300; ++i) {
        Specimen specimen = bench::SpecimenBench::specimenOf(
            SpecimenType::Flora, QStringLiteral("outline-%1").arg(i), group,
            kinds.at(i % kinds.size()), i + 1);
        // Clear of the corner where the strokes below are drawn: a press on an outline is a
        // click on it, not the start of a stroke.
        QPointF centre;
        do {
            centre = QPointF(40 + random.bounded(surface.width() - 80),
                             40 + random.bounded(surface.height() - 80));
        } while (centre.x() < 700 && centre.y() < 700);
        ShapeCoordinates shape;
        shape.shapeType = QStringLiteral("freehand");
        shape.path = pointsToPath(blob(centre, 12 + random.bounded(20), 200, random));
        shape.x = centre.x();
        shape.y = centre.y();
        specimen.coordinates = shape;
        specimen.area = 10;
        outlines.append(specimen);
    }
    // 1 000 fauna markers.
    const SpeciesGroup faunaGroup = species.getFaunaGroups().first();
    const Species faunaKind = species.getSpeciesByGroupId(*faunaGroup.id).first();
    for (int i = 0; i < 1000; ++i) {
        Specimen marker = bench::SpecimenBench::specimenOf(
            SpecimenType::Fauna, QStringLiteral("marker-%1").arg(i), faunaGroup, faunaKind, i + 1);
        marker.coordinates = QList<QPointF>{
            {double(random.bounded(surface.width())), double(random.bounded(surface.height()))}};
        marker.abundance = 1;
        outlines.append(marker);
    }
    store.setSpecimens(outlines);
    // A 50 × 50 grid over most of the photo, a third of its cells painted.
    bench::paintThirdOfAGrid(surface, selection, grid, categories);
    store.setSelectedGroupId(*group.id);
    store.setSelectedSpeciesId(*kinds.first().id);
    store.setDrawingTool(DrawingTool::Freehand);

    const auto showOutlines = [&](bool shown) {
        canvas.setLayerInputs(
            {AnalysisMode::Flora,
             shown ? WorkflowStep::FloraSpeciesSelected : WorkflowStep::ImageLoaded, false, false,
             shown});
    };
    QRegion &asked = bench.asked;
    bool &askedAll = bench.askedAll;
    bench.watchRedraws();

    // (a) Hover frames: the pointer goes from one outline's centre to another's.
    showOutlines(true);
    canvas.repaint();
    std::vector<double> hovers;
    std::vector<double> hoverEvents;
    std::vector<double> photoOnly;
    int wholeFrames = 0;
    const int rendersBefore = feed->outlineCache().fullRenders();
    for (int round = 0; round < 60; ++round) {
        showOutlines(false);
        canvas.repaint();
        photoOnly.push_back(elapsedMs([&] { canvas.repaint(); }));
        showOutlines(true);
        canvas.repaint();
        const ShapeCoordinates &shape = *outlines.at((round * 37) % 300).shape();
        asked = QRegion();
        askedAll = false;
        double eventMs = 0;
        hovers.push_back(elapsedMs([&] {
            eventMs = elapsedMs([&] {
                bench.sendMouse(QEvent::MouseMove, QPointF(shape.x, shape.y), Qt::NoButton,
                                Qt::NoButton);
            });
            wholeFrames += askedAll || asked.isEmpty();
            bench.paintAsked();
        }));
        hoverEvents.push_back(eventMs);
    }
    const double hoverMs = median(hovers);
    std::printf("hover frames: %zu, of which whole-canvas frames %d; outlines drawn afresh %d "
                "times (a view change or the outlines shown again each round counts)\n",
                hovers.size(), wholeFrames, feed->outlineCache().fullRenders() - rendersBefore);
    const double photoMs = median(photoOnly);

    // (b) A freehand stroke of 5 000 samples two units apart, each move painted; the last 200
    // frames are the figure. (c) Finishing it: the release, the list section and the frame.
    std::vector<double> lastMoves;
    std::vector<double> finishes;
    for (int round = 0; round < 3; ++round) {
        const qsizetype before = store.specimens().size();
        const QPointF start(300 + round * 40, 300);
        bench.sendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        bench.paintAsked();
        for (int i = 1; i <= 5000; ++i) {
            const double t = 2 * 3.141592653589793 * i / 5000;
            const double r = 250 + 40 * std::sin(9 * t);
            const QPointF point = start + QPointF(r * std::sin(t), 250 - r * std::cos(t));
            const double ms = elapsedMs([&] {
                bench.sendMouse(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
                bench.paintAsked();
            });
            if (i > 4800)
                lastMoves.push_back(ms);
        }
        finishes.push_back(elapsedMs([&] {
            bench.sendMouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
            bench.settleList();
            bench.paintAsked();
        }));
        if (store.specimens().size() != before + 1)
            std::printf("    (stroke %d did not make a specimen)\n", round + 1);
    }
    const double moveMs = median(lastMoves);
    const double finishMs = median(finishes);

    std::printf("\nsurface %d x %d, %lld flora outlines, 1 000 fauna markers, a 50 x 50 grid "
                "with %lld cells painted\n",
                surface.width(), surface.height(),
                qlonglong(store.specimenCount(SpecimenType::Flora)),
                qlonglong(categories.cellCategories().size()));
    std::printf("photo's cached pixels alone (baseline)           %10.3f ms\n\n", photoMs);
    report("(a) hover change frame, 300 outlines", hoverMs, "ms", 3.0);
    std::printf("    ratio to the cached pixels alone: %.2f (target <= 3); of which the pointer "
                "event %.3f ms\n",
                hoverMs / photoMs, median(hoverEvents));
    report("(b) frame of a freehand stroke at 5 000 samples", moveMs, "ms", 4.0);
    std::printf("    ratio to the cached pixels alone: %.2f; worst: %.3f ms\n", moveMs / photoMs,
                *std::max_element(lastMoves.begin(), lastMoves.end()));
    report("(c) finishing a 5 000-sample stroke", finishMs, "ms", 20.0);
    std::printf("    ratio to the cached pixels alone: %.2f\n", finishMs / photoMs);
    return 0;
}
