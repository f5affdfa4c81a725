// Writing and reading back a large analysis: 2 000 specimens (200 of them freehand outlines of
// 1 000 vertices) and 2 500 categorised cells. Reading is set against parsing the same text
// with the JSON library alone.
#include "BenchCommon.h"

#include "base/io/FileAccess.h"
#include "files/AnalysisFileReader.h"
#include "files/AnalysisFileWriter.h"
#include "specimens/geometry/ShapePath.h"

#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace duvuved;

namespace {

// Coordinates are drawn inside this surface, and the same size goes to the file image and to the
// reader, so the written and read surfaces agree.
constexpr double kSurfaceWidth = 1600;
constexpr double kSurfaceHeight = 1200;

// The id ends in the number padded to 12 digits (7 gives "…-000000000007"); species cycle over 40
// names and groups over 8, so many specimens share names.
Specimen makeSpecimen(int number, SpecimenType type)
{
    Specimen specimen;
    specimen.id =
        QStringLiteral("5f0c6a57-3f1e-4c3a-9d59-%1").arg(number, 12, 10, QLatin1Char('0'));
    specimen.type = type;
    specimen.speciesName = QStringLiteral("Species %1").arg(number % 40);
    specimen.speciesId = QStringLiteral("sp-%1").arg(number % 40);
    specimen.group = QStringLiteral("Group %1").arg(number % 8);
    specimen.groupId = QStringLiteral("grp-%1").arg(number % 8);
    specimen.groupColor = QStringLiteral("#4caf50");
    specimen.roiIndex = number;
    specimen.createdAt = QStringLiteral("2025-06-28T09:10:00.000Z");
    return specimen;
}

// Mouse samples mapped through zoom and pan: most coordinates carry full double precision.
AnalysisData largeAnalysis()
{
    // A fixed seed makes every run build the same analysis, so timings compare across runs.
    QRandomGenerator random(7);
    const auto coordinate = [&random](double extent) { return random.generateDouble() * extent; };
    AnalysisData data;
    data.name = QStringLiteral("large_Output");
    data.station = QStringLiteral("S-large");
    data.selectionArea = SelectionArea{100.25, 80.5, 1200.75, 1000.125};
    data.gridDimensions = GridDimensions{50, 50};
    data.selectionMetadata = AnalysisData::SelectionMetadata{true};
    QMap<int, QString> cells;
    // All 2 500 cells of the 50 × 50 grid point to the one category defined below.
    for (int cell = 1; cell <= 2500; ++cell)
        cells.insert(cell, QStringLiteral("110b59d0-3d2f-4b18-b0af-31c67785627f"));
    data.categories = cells;
    data.categoryDefinitions =
        QList<Category>{{QStringLiteral("110b59d0-3d2f-4b18-b0af-31c67785627f"),
                         QStringLiteral("Alive Maërl"), QStringLiteral("rgba(139, 0, 21, 0.4)")}};
    data.imageRotation = 0;
    QList<Specimen> specimens;
    // Odd `i` gives a fauna specimen with one point and abundance 1, even `i` a flora circle of
    // radius 5 to 45: 900 of each.
    for (int i = 0; i < 1800; ++i) {
        Specimen fauna = makeSpecimen(i + 1, i % 2 ? SpecimenType::Fauna : SpecimenType::Flora);
        if (i % 2) {
            fauna.coordinates =
                QList<QPointF>{{coordinate(kSurfaceWidth), coordinate(kSurfaceHeight)}};
            fauna.abundance = 1;
        } else {
            ShapeCoordinates circle;
            circle.shapeType = QStringLiteral("circle");
            circle.x = coordinate(kSurfaceWidth);
            circle.y = coordinate(kSurfaceHeight);
            circle.radius = 5 + coordinate(40);
            fauna.coordinates = circle;
            fauna.area = coordinate(30);
        }
        specimens.append(fauna);
    }
    // A random walk per outline: each step moves at most 3 / 1.37 ≈ 2.19 along each axis, giving
    // 200 000 vertices in all, which dominate the file's size.
    for (int i = 0; i < 200; ++i) {
        QList<QPointF> outline;
        double x = coordinate(kSurfaceWidth);
        double y = coordinate(kSurfaceHeight);
        for (int v = 0; v < 1000; ++v) {
            x += (random.generateDouble() - 0.5) * 6 / 1.37;
            y += (random.generateDouble() - 0.5) * 6 / 1.37;
            outline.append({x, y});
        }
        Specimen flora = makeSpecimen(1801 + i, SpecimenType::Flora);
        ShapeCoordinates shape;
        shape.shapeType = QStringLiteral("freehand");
        // The shape's x and y are the outline's mean point, and its path is the outline turned
        // into path text.
        const QPointF mean = meanPoint(outline);
        shape.x = mean.x();
        shape.y = mean.y();
        shape.path = pointsToPath(outline);
        flora.coordinates = shape;
        flora.area = coordinate(30);
        specimens.append(flora);
    }
    data.specimens = specimens;
    ScaleCalibration calibration;
    calibration.isCalibrated = true;
    calibration.pixelLength = 1000;
    calibration.scaleLinePoints = {{100, 1100}, {1100, 1100}};
    data.scaleCalibration = calibration;
    return data;
}

// Timed work writes its result here; a volatile store cannot be left out, so the work that feeds
// it is not dropped either.
volatile size_t g_sink;

// Median processor time of `runs` calls, in milliseconds: on a machine shared by several
// builds the wall time says more about the neighbours than about the code.
double cpuMedianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        timespec start{};
        timespec end{};
        // The process clock counts every thread of the process, so work spread over threads can
        // show more processor time than wall time.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        work();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        // Seconds and nanoseconds are taken apart and summed, which handles a carry: from 1.9 s to
        // 2.1 s gives 1000 ms − 800 ms = 200 ms.
        times.push_back(double(end.tv_sec - start.tv_sec) * 1e3 +
                        double(end.tv_nsec - start.tv_nsec) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 11 runs this takes the sorted value at index 5.
    return times[times.size() / 2];
}

// Wall and processor time of the same work.
struct Timing
{
    double wallMs;
    double cpuMs;
};

Timing measure(int runs, const std::function<void()> &work)
{
    // The work runs `runs` times for the wall clock and again `runs` times for the processor
    // clock, so a lambda's captured result comes from its last call.
    return {bench::medianMs(runs, work), cpuMedianMs(runs, work)};
}

} // namespace

int main()
{
    // Write and read each aim at 150 ms, and reading may cost at most three times the bare JSON
    // parse of the same text.
    constexpr int kRuns = 11;
    constexpr double kTargetMs = 150;
    constexpr double kTargetRatio = 3;
    const AnalysisData data = largeAnalysis();
    const AnalysisFileImage image{QStringLiteral("large.jpg"), 4000, 3000, kSurfaceWidth,
                                  kSurfaceHeight};

    QByteArray text;
    // `text` is overwritten on each call; the last one is what the parse and read below consume.
    const Timing write = measure(kRuns, [&] { text = analysisFileText(data, image).text; });
    std::printf("file text: %.1f MB\n", double(text.size()) / 1e6);

    // The ordered JSON type keeps keys in file order, parsing the very bytes the reader gets.
    const Timing parse = measure(kRuns, [&] {
        const auto json =
            nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size());
        g_sink = json.size();
    });
    AnalysisReadResult result;
    const Timing read = measure(kRuns, [&] {
        result = readAnalysisFile(text, kSurfaceWidth, kSurfaceHeight);
        g_sink = size_t(result.record ? result.record->data.specimens->size() : 0);
    });
    // The check comes after timing: 1 800 + 200 specimens and 2 500 cells must come back, or the
    // program returns 1 before reporting.
    if (!result.ok() || result.record->data.specimens->size() != 2000 ||
        result.record->data.categories->size() != 2500) {
        std::printf("reading the written file failed\n");
        return 1;
    }

    bench::report("write analysis file, wall", write.wallMs, "ms", kTargetMs);
    bench::report("write analysis file, processor", write.cpuMs, "ms", kTargetMs);
    bench::report("read analysis file, wall", read.wallMs, "ms", kTargetMs);
    bench::report("read analysis file, processor", read.cpuMs, "ms", kTargetMs);
    std::printf("%-48s %10.3f ms  (baseline)\n", "JSON library parse alone, wall", parse.wallMs);
    std::printf("%-48s %10.3f ms  (baseline)\n", "JSON library parse alone, processor",
                parse.cpuMs);
    // A ratio of medians, reported with the unit "x" against the 3× target.
    bench::report("read / parse alone, wall", read.wallMs / parse.wallMs, "x", kTargetRatio);
    bench::report("read / parse alone, processor", read.cpuMs / parse.cpuMs, "x", kTargetRatio);

    // A station name as long as a text field takes becomes a file name twice per exported file:
    // making it safe must cost about what reading its text once does.
    QString longName;
    // The fish lies outside the Basic Multilingual Plane: two UTF-16 units and four UTF-8 bytes
    // each.
    for (int i = 0; i < 16383; ++i)
        longName += QString::fromUcs4(U"\U0001F41F");
    longName += QStringLiteral("x.json");
    double safeMs = 0, encodeMs = 0;
    // Each round takes a 9-run median of both; alternating them spreads machine drift over both
    // figures alike, and the sums are divided by 5 for averages.
    for (int round = 0; round < 5; ++round) { // interleaved with its baseline
        encodeMs += bench::medianMs(9, [&] { g_sink = size_t(longName.toUtf8().size()); });
        safeMs +=
            bench::medianMs(9, [&] { g_sink = size_t(FileAccess::safeFileName(longName).size()); });
    }
    std::printf("%-48s %10.3f ms  (baseline)\n", "UTF-8 form of a 32 767-unit name", encodeMs / 5);
    bench::report("safe file name of a 32 767-unit name", safeMs / 5, "ms", 5);
    // Both sums cover the same 5 rounds, so their ratio equals the ratio of the averages.
    bench::report("safe file name / UTF-8 form", safeMs / encodeMs, "x", 20);
    return 0;
}
