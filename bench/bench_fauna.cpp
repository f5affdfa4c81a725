// Fauna marking with 1 000 markers of 40 species on a 6000 x 4000 photo in a 1600 x 1000 canvas:
// a frame for a hover change, one click that adds a marker (store, list section, canvas), and the
// list section rebuilt for all the markers. Each figure is printed against its target and against
// a baseline measured in the same run, the two measured by turns so a busy moment of the shared
// machine weighs on both alike.
#include "BenchSession.h"

#include "app/sections/SpecimensSection.h"
#include "specimens/fauna/FaunaLayer.h"
#include "specimens/fauna/FaunaLayerFeed.h"
#include "specimens/fauna/FaunaMarkGeometry.h"
#include "specimens/fauna/FaunaMarkerPainter.h"

#include <QApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace duvuved;
using duvuved::bench::elapsedMs;
using duvuved::bench::median;
using duvuved::bench::report;

int main(int argc, char **argv)
{
    bench::SpecimenBench bench(argc, argv);
    SpeciesProvider &species = bench.species;
    SpecimenProvider &store = bench.store;
    AnalysisCanvas &canvas = bench.canvas;
    auto *feed = new FaunaLayerFeed(canvas.layerSystem(), store);
    bench.showPhoto();
    auto *list = new SpecimensSection(SpecimenType::Fauna, bench.messages, species, store);
    bench.showList(list);

    // 1 000 markers of 40 species over the whole surface, as a loaded analysis.
    store.setAnalysisMode(AnalysisMode::Fauna);
    QList<Species> forty;
    QList<SpeciesGroup> groups;
    for (const SpeciesGroup &group : species.getFaunaGroups())
        for (const Species &each : species.getSpeciesByGroupId(*group.id))
            if (forty.size() < 40) {
                forty.append(each);
                groups.append(group);
            }
    const QSize surface = canvas.pixelSize();
    QRandomGenerator random(7);
    QList<Specimen> markers;
    for (int i = 0; i < 1000; ++i) {
        Specimen specimen = bench::SpecimenBench::specimenOf(
            SpecimenType::Fauna, QStringLiteral("specimen-%1").arg(i), groups.at(i % forty.size()),
            forty.at(i % forty.size()), i + 1);
        specimen.coordinates = QList<QPointF>{QPointF(20 + random.bounded(surface.width() - 40),
                                                      20 + random.bounded(surface.height() - 40))};
        specimen.abundance = 1;
        markers.append(specimen);
    }

    // (c) The list section rebuilt for all of them, laid out and painted; baseline: a store
    // without views taking the same list.
    SpecimenProvider bare(species);
    std::vector<double> rebuilds;
    std::vector<double> bareLoads;
    for (int round = 0; round < 7; ++round) {
        store.setSpecimens({});
        bench.settleList();
        rebuilds.push_back(elapsedMs([&] {
            store.setSpecimens(markers);
            bench.settleList();
        }));
        bare.setSpecimens({});
        bareLoads.push_back(elapsedMs([&] { bare.setSpecimens(markers); }));
    }
    const double rebuildMs = median(rebuilds);
    const double bareMs = median(bareLoads);
    std::printf("list entries: %lld, specimens: %lld\n", qlonglong(list->entries().size()),
                qlonglong(store.specimens().size()));

    const auto markerPoint = [&](int index) {
        return std::get<QList<QPointF>>(store.specimens().at(index).coordinates).first();
    };
    const auto showMarkers = [&](bool shown) {
        canvas.setLayerInputs({AnalysisMode::Fauna,
                               shown ? WorkflowStep::AnalysisComplete : WorkflowStep::ImageLoaded,
                               false, shown, false});
    };

    // (a) Hover frames: the pointer goes from one marker to another, each move a hover change,
    // and the canvas paints the part the layer asked to paint again (the whole canvas when it
    // asked for all); baseline: a frame of the photo's cached pixels alone (the fauna layer
    // off), the whole canvas.
    QRegion &asked = bench.asked;
    bool &askedAll = bench.askedAll;
    bench.watchRedraws();
    showMarkers(true);
    canvas.repaint();
    const int fullBefore = feed->painter().fullRenders();
    const int partialBefore = feed->painter().partialRenders();
    std::vector<double> hovers;
    std::vector<double> photoOnly;
    std::vector<double> wholeFrames;
    qint64 askedArea = 0;
    for (int round = 0; round < 60; ++round) {
        showMarkers(false);
        canvas.repaint();
        photoOnly.push_back(elapsedMs([&] { canvas.repaint(); }));
        showMarkers(true);
        canvas.repaint();
        wholeFrames.push_back(elapsedMs([&] { canvas.repaint(); }));
        const QPointF target = markerPoint((round * 37) % 1000);
        asked = QRegion();
        askedAll = false;
        hovers.push_back(elapsedMs([&] {
            bench.sendMouse(QEvent::MouseMove, target, Qt::NoButton, Qt::NoButton);
            if (askedAll || asked.isEmpty())
                canvas.repaint();
            else
                canvas.repaint(asked);
        }));
        for (const QRect &rect : asked)
            askedArea += rect.width() * rect.height();
    }
    std::printf("mean area painted again per hover frame: %.0f widget pixels\n",
                double(askedArea) / hovers.size());
    const int hoverFullRenders = feed->painter().fullRenders() - fullBefore;
    const int hoverPartialRenders = feed->painter().partialRenders() - partialBefore;
    const double hoverMs = median(hovers);
    const double photoMs = median(photoOnly);
    const double wholeMs = median(wholeFrames);

    // (b) One click that adds a marker: the store, the list section (laid out and painted) and
    // the canvas frame; baseline: the photo-only frame again.
    const SpeciesGroup &group = groups.first();
    store.setSelectedGroupId(*group.id);
    store.setSelectedSpeciesId(*forty.first().id);
    std::vector<double> clicks;
    std::vector<double> photoAgain;
    int added = 0;
    for (int round = 0; round < 30; ++round) {
        showMarkers(false);
        canvas.repaint();
        photoAgain.push_back(elapsedMs([&] { canvas.repaint(); }));
        showMarkers(true);
        canvas.repaint();
        // A free spot: far enough from every marker not to hit one.
        QPointF spot;
        do {
            spot = QPointF(20 + random.bounded(surface.width() - 40),
                           20 + random.bounded(surface.height() - 40));
        } while (
            FaunaMarkGeometry::specimenAt(store.specimens(), spot,
                                          canvas.layerSystem().renderContext().screenScale()) >= 0);
        const qsizetype before = store.specimens().size();
        clicks.push_back(elapsedMs([&] {
            bench.sendMouse(QEvent::MouseButtonPress, spot, Qt::LeftButton, Qt::LeftButton);
            bench.sendMouse(QEvent::MouseButtonRelease, spot, Qt::LeftButton, Qt::NoButton);
            bench.settleList();
            canvas.repaint();
        }));
        added += int(store.specimens().size() - before);
    }
    const double clickMs = median(clicks);
    const double photoAgainMs = median(photoAgain);

    std::printf("\nsurface %d x %d; during %zu hover frames the markers were painted in full %d "
                "times and in part %d times; %d markers added by %zu clicks\n",
                surface.width(), surface.height(), hovers.size(), hoverFullRenders,
                hoverPartialRenders, added, clicks.size());
    std::printf("photo's cached pixels alone (baseline)           %10.3f ms\n", photoMs);
    std::printf("whole canvas with 1 000 markers, nothing changed %10.3f ms\n", wholeMs);
    std::printf("store without views taking 1 000 specimens      %10.3f ms\n\n", bareMs);
    report("(a) hover change frame, 1 000 markers", hoverMs, "ms", 3.0);
    std::printf("    ratio to the cached pixels alone: %.2f (target <= 3)\n", hoverMs / photoMs);
    std::printf("    worst hover frame: %.3f ms\n",
                *std::max_element(hovers.begin(), hovers.end()));
    report("(b) click that adds a marker (store, list, canvas)", clickMs, "ms", 16.0);
    std::printf("    ratio to the cached pixels alone: %.2f\n", clickMs / photoAgainMs);
    std::printf("    worst click: %.3f ms\n", *std::max_element(clicks.begin(), clicks.end()));
    report("(c) list section rebuilt, 1 000 markers of 40 species", rebuildMs, "ms", 50.0);
    std::printf("    ratio to the store alone taking them: %.2f\n", rebuildMs / bareMs);
    return 0;
}
