// The specimen store under load, in one run:
// (a) resident-memory growth of a flora undo history of 1 000 edits over 500 outlines of 500
//     vertices each, against keeping every step as a deep copy of the list;
// (b) the time the store takes to bring 2 000 flora areas in line after a recalibration,
//     against calling calculateShapeArea for each of them alone.
#include "BenchCommon.h"

#include "base/LanguageProvider.h"
#include "base/Messages.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/geometry/ShapeArea.h"
#include "specimens/geometry/ShapeBuilders.h"
#include "specimens/geometry/ShapePath.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

using namespace duvuved;

namespace {

volatile double g_sink; // keeps the baseline from being optimised away

// Resident memory of this process in MB, from /proc/self/status.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// A closed wobbly outline around a centre, sampled as a mouse stroke through zoom and pan
// gives it: most coordinates carry full double precision.
QList<QPointF> outline(QRandomGenerator &random, QPointF centre, double radius, int vertices)
{
    QList<QPointF> points;
    points.reserve(vertices);
    for (int i = 0; i < vertices; ++i) {
        const double angle = 2 * std::numbers::pi * i / vertices;
        const double r = radius * (0.8 + 0.4 * random.generateDouble());
        points.append(centre + QPointF(r * std::cos(angle), r * std::sin(angle)) / 1.37);
    }
    return points;
}

Specimen floraSpecimen(const ShapeCoordinates &shape)
{
    Specimen specimen;
    specimen.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    specimen.type = SpecimenType::Flora;
    specimen.speciesName = QStringLiteral("Lithothamnion corallioides");
    specimen.speciesId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    specimen.group = QStringLiteral("Algues libres");
    specimen.groupId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    specimen.groupColor = QStringLiteral("#32CD32");
    specimen.createdAt = QStringLiteral("2024-05-01T10:00:00.000Z");
    specimen.coordinates = shape;
    return specimen;
}

// Bytes of one text kept on its own: header, UTF-16 characters and terminator.
double textBytes(const QString &text)
{
    return text.isEmpty() ? 0 : 16 + 2 * (double(text.size()) + 1);
}

// What one deep copy of the list takes: every record and every text copied.
double deepCopyMb(const QList<Specimen> &list)
{
    double bytes = 16; // the list's own header
    for (const Specimen &s : list) {
        bytes += sizeof(Specimen);
        for (const QString *text : {&s.id, &s.speciesName, &s.speciesId, &s.group, &s.groupId,
                                    &s.groupColor, &s.createdAt})
            bytes += textBytes(*text);
        if (const ShapeCoordinates *shape = s.shape())
            bytes += textBytes(shape->shapeType) + textBytes(shape->path);
    }
    return bytes / (1024.0 * 1024.0);
}

ScaleCalibration calibrated(double pixelLength)
{
    ScaleCalibration calibration;
    calibration.scaleLinePoints = {{0, 0}, {pixelLength, 0}};
    calibration.pixelLength = pixelLength;
    calibration.isCalibrated = true;
    return calibration;
}

void historyMemory(SpecimenProvider &store)
{
    constexpr int kSpecimens = 500;
    constexpr int kVertices = 500;
    constexpr int kSteps = 1000;
    constexpr double kTargetMb = 64;
    QRandomGenerator random(7);

    store.setAnalysisMode(AnalysisMode::Flora);
    store.setScaleCalibration(calibrated(632.4));
    QList<Specimen> loaded;
    QList<QList<QPointF>> vertices;
    for (int i = 0; i < kSpecimens; ++i) {
        vertices.append(outline(random, {200.0 + i % 25 * 80, 200.0 + i / 25 * 80}, 30, kVertices));
        loaded.append(floraSpecimen(createFreehandShape(vertices.last())));
    }
    store.setSpecimens(loaded);
    loaded.clear();

    const double before = residentMb();
    double newOutlineBytes = 0; // what the edits themselves produce: one new outline each
    QElapsedTimer timer;
    timer.start();
    for (int step = 0; step < kSteps; ++step) {
        // One commit of the shape editor: a vertex of one outline dragged elsewhere.
        const int index = int(random.bounded(kSpecimens));
        QList<QPointF> &points = vertices[index];
        points[random.bounded(kVertices)] +=
            QPointF(random.generateDouble() * 4 - 2, random.generateDouble() * 4 - 2);
        const ShapeCoordinates edited = createFreehandShape(points);
        newOutlineBytes += textBytes(edited.path);
        store.beginBatchUpdate();
        store.updateSpecimen(store.specimens()[index].id,
                             {.coordinates = SpecimenCoordinates(edited)});
        store.endBatchUpdate();
    }
    const double elapsedMs = double(timer.nsecsElapsed()) / 1e6;
    const double historyMb = residentMb() - before;
    const qsizetype snapshots = store.history(SpecimenType::Flora).snapshots().size();
    if (snapshots != kSteps + 1) {
        std::fprintf(stderr, "expected %d snapshots, found %lld\n", kSteps + 1,
                     static_cast<long long>(snapshots));
        std::exit(1);
    }

    const double copyMb = deepCopyMb(store.specimens());
    const double baselineMb = copyMb * kSteps;
    std::printf("(a) %d edits over %d flora outlines of %d vertices, in %.1f ms (%.3f ms each)\n",
                kSteps, kSpecimens, kVertices, elapsedMs, elapsedMs / kSteps);
    std::printf("    new outline text of the edits (computed)          %10.1f MB\n",
                newOutlineBytes / (1024.0 * 1024.0));
    std::printf("    one deep copy of the list (computed)              %10.1f MB\n", copyMb);
    std::printf("    baseline: a deep copy per step x %d               %10.1f MB\n", kSteps,
                baselineMb);
    bench::report("history of 1 000 steps, resident growth", historyMb, "MB", kTargetMb);
    std::printf("%-48s %10.4f x baseline\n", "  ratio", historyMb / baselineMb);
}

void areaUpkeep(SpecimenProvider &store)
{
    constexpr int kShapes = 2000;
    constexpr int kRuns = 31;
    constexpr double kTargetMs = 5;
    QRandomGenerator random(11);

    // A field's worth of outlines of every tool: long freehand strokes, polygons of a few
    // dozen clicks, circles and rectangles.
    QList<Specimen> loaded;
    for (int i = 0; i < kShapes; ++i) {
        const QPointF centre(100.0 + i % 50 * 40, 100.0 + i / 50 * 40);
        ShapeCoordinates shape;
        switch (i % 4) {
        case 0:
            shape = createFreehandShape(outline(random, centre, 15, 300));
            break;
        case 1:
            shape = createPathShape(outline(random, centre, 15, 20), ShapeType::Polygon);
            break;
        case 2:
            shape = createCircleShape(centre, 5 + random.generateDouble() * 10);
            break;
        default:
            shape = createRectangleShape(centre, centre + QPointF(8, 13) * random.generateDouble());
            break;
        }
        loaded.append(floraSpecimen(shape));
    }
    store.setAnalysisMode(AnalysisMode::Flora);
    store.setScaleCalibration(calibrated(632.4));
    store.setSpecimens(loaded);

    // Each run recalibrates to another line length; only completing it is timed.
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        store.clearScaleLine();
        store.addScalePoint({0, 0});
        store.addScalePoint({600.0 + run, 0});
        QElapsedTimer timer;
        timer.start();
        store.completeScaleCalibration();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double upkeepMs = times[times.size() / 2];

    // Areas are kept within 0.001 cm² of the measurement under the calibration in force (a
    // missing area counts as 0).
    for (const Specimen &specimen : store.specimens()) {
        const double exact = calculateShapeArea(*specimen.shape(), store.scaleCalibration()).area;
        if (std::abs(specimen.area.value_or(0) - exact) > 0.001) {
            std::fprintf(stderr, "area of %s %s: %g, measured %g\n",
                         qPrintable(specimen.shape()->shapeType), qPrintable(specimen.id),
                         specimen.area.value_or(-1), exact);
            std::exit(1);
        }
    }

    const QList<Specimen> shapes = store.specimens();
    const ScaleCalibration calibration = store.scaleCalibration();
    const double baselineMs = bench::medianMs(kRuns, [&] {
        double sum = 0;
        for (const Specimen &specimen : shapes)
            sum += calculateShapeArea(*specimen.shape(), calibration).area;
        g_sink = sum;
    });

    std::printf("(b) %d flora shapes (freehand 300, polygon 20 vertices, circles, rectangles)\n",
                kShapes);
    std::printf("    baseline: calculateShapeArea x %d                %10.3f ms\n", kShapes,
                baselineMs);
    bench::report("area upkeep after a recalibration", upkeepMs, "ms", kTargetMs);
    std::printf("%-48s %10.4f x baseline\n", "  ratio", upkeepMs / baselineMs);
}

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    if (residentMb() < 0) {
        std::fprintf(stderr, "resident memory cannot be read from /proc/self/status\n");
        return 1;
    }
    Messages messages;
    LanguageProvider language(messages);
    SpeciesProvider species(language);
    {
        SpecimenProvider store(species);
        historyMemory(store);
    }
    SpecimenProvider store(species);
    areaUpkeep(store);
    return 0;
}
