// What keeping a recovery copy costs the interface thread with a large analysis: 2 000
// specimens (half of them outlines) and 2 500 categorised cells. The copy is gathered on the
// interface thread and built and written on the journal's worker; the worker's time is shown
// beside it for comparison. The unsaved check that runs on every change (a keystroke in the
// station field, a painted cell) is measured too.
#include "BenchCommon.h"

#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/WorkflowProvider.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "files/RecoveryGatherer.h"
#include "files/RecoveryJournal.h"
#include "files/UnsavedTracker.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

using namespace duvuved;

namespace {

// Seed 7 gives the same 2 000 specimens on each run: odd indices are fauna with one point and
// abundance 1, even ones flora circles of radius 5 to 45 with an area below 30, all placed within
// surface.
QList<Specimen> manySpecimens(QSizeF surface)
{
    QRandomGenerator random(7);
    const auto coordinate = [&random](double extent) { return random.generateDouble() * extent; };
    QList<Specimen> specimens;
    for (int i = 0; i < 2000; ++i) {
        Specimen specimen;
        specimen.id =
            QStringLiteral("5f0c6a57-3f1e-4c3a-9d59-%1").arg(i + 1, 12, 10, QLatin1Char('0'));
        specimen.speciesName = QStringLiteral("Species %1").arg(i % 40);
        specimen.group = QStringLiteral("Group %1").arg(i % 8);
        specimen.groupColor = QStringLiteral("#4caf50");
        specimen.roiIndex = i + 1;
        specimen.createdAt = QStringLiteral("2025-06-28T09:10:00.000Z");
        // i % 2 is non-zero for odd i, so fauna and flora alternate and each makes up half.
        if (i % 2) {
            specimen.type = SpecimenType::Fauna;
            specimen.coordinates =
                QList<QPointF>{{coordinate(surface.width()), coordinate(surface.height())}};
            specimen.abundance = 1;
        } else {
            specimen.type = SpecimenType::Flora;
            ShapeCoordinates circle;
            circle.shapeType = QStringLiteral("CIRCLE");
            circle.x = coordinate(surface.width());
            circle.y = coordinate(surface.height());
            circle.radius = 5 + coordinate(40);
            specimen.coordinates = circle;
            specimen.area = coordinate(30);
        }
        specimens.append(specimen);
    }
    return specimens;
}

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is already set, so the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString photoPath = bench::writeBenchPhoto(dir.path(), QSize(1600, 1200));

    Messages messages;
    messages.load(QStringLiteral("fr"));
    LanguageProvider language(messages);
    ToastProvider toasts;
    WorkflowProvider workflow;
    ImageProvider image;
    SelectionProvider selection;
    GridProvider grid;
    CategoryProvider categories;
    SpeciesProvider species(language);
    SpecimenProvider specimens(species);
    const SaveLoadHolders holders{messages, toasts,     workflow, image,    selection,
                                  grid,     categories, species,  specimens};
    // The image provider is given a fixed 2400 × 1800 window size instead of a real window's.
    image.setWindowSizeSource([] { return QSizeF(2400, 1800); });
    if (!image.handleImageLoad(photoPath))
        return 1;
    // The surface is the photo's own size as read back, 1600 × 1200 here.
    const QSizeF surface(image.imageInfo()->width, image.imageInfo()->height);

    categories.setCategories(simpleCategorySet());
    selection.setSelection(SelectionArea{10, 10, surface.width() - 20, surface.height() - 20});
    grid.setGrid(GridDimensions{50, 50});
    CellCategories cells;
    // Cells 1 to 2500 fill the 50 × 50 grid, each taking one of the set's first four categories in
    // turn by cell % 4.
    for (int cell = 1; cell <= 2500; ++cell)
        cells.insert(cell, simpleCategorySet().at(cell % 4));
    categories.setCellCategories(cells);
    specimens.setSpecimens(manySpecimens(surface));

    UnsavedTracker tracker(holders);
    RecoveryJournal journal(dir.filePath(QStringLiteral("data")));
    // The journal takes each copy through this source, and the gathering runs on the calling
    // thread, which is the cost timed as the interface thread's.
    journal.setSource([&] { return gatherRecoveryCopy(holders, {}); });

    std::printf("Recovery journal, 2000 specimens and 2500 cells\n");
    // The baseline, measured between the journal's runs: a deep copy of the specimen list,
    // the least any copy of the analysis costs.
    std::vector<double> writes;
    std::vector<double> copies;
    // 21 rounds give an odd count, so the median is a single middle value.
    for (int round = 0; round < 21; ++round) {
        copies.push_back(bench::medianMs(1, [&] {
            QList<Specimen> copy = specimens.specimens();
            // detach forces a separate copy of the list's data, since assigning a QList only
            // shares it.
            copy.detach();
        }));
        // Only writeNow is timed; waitForWrites lets the worker finish outside the measurement, so
        // the next round starts with no write pending.
        writes.push_back(bench::medianMs(1, [&] { journal.writeNow(); }));
        journal.waitForWrites();
    }
    std::sort(writes.begin(), writes.end());
    std::sort(copies.begin(), copies.end());
    const double interfaceMs = writes[writes.size() / 2];
    const double copyMs = copies[copies.size() / 2];
    // Here the wait is inside the timed work, so the figure covers gathering, building and writing
    // the copy.
    const double workerMs = bench::medianMs(5, [&] {
        journal.writeNow();
        journal.waitForWrites();
    });
    int keystroke = 0;
    // Each call sets a different station value, so every keystroke is a real change, timed
    // together with journal.changed().
    const double keystrokeMs = bench::medianMs(101, [&] {
        categories.setStation(QStringLiteral("S%1").arg(++keystroke));
        journal.changed();
    });
    std::printf("deep copy of the specimen list (baseline)      %10.3f ms\n", copyMs);
    bench::report("journal write, interface thread", interfaceMs, "ms", 5);
    std::printf("    ratio to the baseline: %.2f\n", interfaceMs / copyMs);
    bench::report("journal write, whole (worker, for comparison)", workerMs, "ms", 1000);
    bench::report("keystroke: unsaved check and journal timer", keystrokeMs, "ms", 1);
    // Prints whether the tracker sees unsaved changes after all the edits made above.
    std::printf("unsaved: %s\n", tracker.isUnsaved() ? "yes" : "no");
    return 0;
}
