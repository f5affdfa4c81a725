// Outline path text of a 10 000-vertex freehand stroke: writing and reading it, each against
// a plain to_chars / from_chars loop over the same numbers. The self-crossing check of a
// 5 000-vertex freehand outline, against one pass of the shoelace sum over it. The area of a
// 5 000-vertex freehand outline that crosses itself, against the same sum.
#include "BenchCommon.h"

#include "specimens/geometry/SelfCrossing.h"
#include "specimens/geometry/ShapeArea.h"
#include "specimens/geometry/ShapePath.h"

#include <QList>
#include <QPointF>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace duvuved;

namespace {

// A wandering stroke in canvas space, as mouse samples mapped through zoom and pan give it:
// most coordinates carry full double precision.
QList<QPointF> stroke(int count)
{
    QRandomGenerator random(1);
    QList<QPointF> points;
    points.reserve(count);
    double x = 400;
    double y = 300;
    for (int i = 0; i < count; ++i) {
        x += (random.generateDouble() - 0.5) * 6 / 1.37;
        y += (random.generateDouble() - 0.5) * 6 / 1.37;
        points.append({x, y});
    }
    return points;
}

// A closed freehand outline round a wavy blob, samples about a unit apart: it does not cross
// itself, so the check looks at every edge.
QList<QPointF> blob(int count)
{
    QRandomGenerator random(2);
    QList<QPointF> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double t = 2 * 3.141592653589793 * i / count;
        const double radius = 800 + 60 * std::sin(7 * t) + (random.generateDouble() - 0.5) * 0.4;
        points.append({1000 + radius * std::cos(t), 1000 + radius * std::sin(t)});
    }
    return points;
}

// A freehand outline round a plant with small loops where the hand went back on itself, samples
// about a unit apart: it crosses itself at every loop.
QList<QPointF> loopedBlob(int count)
{
    QRandomGenerator random(3);
    QList<QPointF> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double t = 2 * 3.141592653589793 * i / count;
        const double jitter = (random.generateDouble() - 0.5) * 0.4;
        points.append({1000 + 800 * (std::cos(t) + 0.15 * std::cos(13 * t)) + jitter,
                       1000 + 800 * (std::sin(t) + 0.15 * std::sin(13 * t)) + jitter});
    }
    return points;
}

volatile size_t g_sink; // keeps the baselines from being optimised away

// One pass of the shoelace sum over the outline, median of 21.
double shoelaceMs(const QList<QPointF> &outline)
{
    return bench::medianMs(21, [&] {
        double sum = 0;
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF &a = outline[i];
            const QPointF &b = outline[(i + 1) % outline.size()];
            sum += a.x() * b.y() - b.x() * a.y();
        }
        g_sink = size_t(std::abs(sum));
    });
}

} // namespace

int main()
{
    constexpr int kVertices = 10'000;
    constexpr int kRuns = 101;
    constexpr double kTargetMs = 2.0;
    const QList<QPointF> points = stroke(kVertices);
    const QString path = pointsToPath(points);

    // Baseline: shortest round-trip text of the same numbers into one buffer, no layout.
    const double writeBaseline = bench::medianMs(kRuns, [&] {
        std::string out;
        out.resize(size_t(kVertices) * 2 * 32);
        char *p = out.data();
        for (const QPointF &point : points) {
            p = std::to_chars(p, p + 32, point.x()).ptr;
            *p++ = ' ';
            p = std::to_chars(p, p + 32, point.y()).ptr;
            *p++ = ' ';
        }
        g_sink = size_t(p - out.data());
    });
    const double write =
        bench::medianMs(kRuns, [&] { g_sink = size_t(pointsToPath(points).size()); });

    // Baseline: from_chars over the same numbers laid out as plain Latin-1 text.
    std::string numbers;
    for (const QPointF &point : points) {
        char buffer[64];
        numbers.append(buffer, std::to_chars(buffer, buffer + 64, point.x()).ptr);
        numbers.push_back(' ');
        numbers.append(buffer, std::to_chars(buffer, buffer + 64, point.y()).ptr);
        numbers.push_back(' ');
    }
    const double readBaseline = bench::medianMs(kRuns, [&] {
        const char *p = numbers.data();
        const char *end = p + numbers.size();
        double sum = 0;
        while (p < end) {
            double value = 0;
            p = std::from_chars(p, end, value).ptr + 1;
            sum += value;
        }
        g_sink = size_t(sum);
    });
    const double read = bench::medianMs(kRuns, [&] { g_sink = size_t(parsePath(path).size()); });

    std::printf("outline of %d vertices, %lld characters of path text\n", kVertices,
                static_cast<long long>(path.size()));
    bench::report("pointsToPath, 10 000 vertices", write, "ms", kTargetMs);
    std::printf("%-48s %10.3f ms  ratio %.2f x baseline\n", "  baseline: to_chars loop",
                writeBaseline, write / writeBaseline);
    bench::report("parsePath, 10 000 vertices", read, "ms", kTargetMs);
    std::printf("%-48s %10.3f ms  ratio %.2f x baseline\n", "  baseline: from_chars loop",
                readBaseline, read / readBaseline);

    const QList<QPointF> outline = blob(5'000);
    if (findSelfCrossing(outline))
        std::printf("    (the outline crosses itself: the check stopped early)\n");
    double crossingCheck = 0;
    double shoelace = 0;
    // Interleaved, so that a busy moment of the machine falls on both.
    std::vector<double> checks;
    std::vector<double> sums;
    for (int round = 0; round < 5; ++round) {
        checks.push_back(
            bench::medianMs(21, [&] { g_sink = size_t(findSelfCrossing(outline).has_value()); }));
        sums.push_back(bench::medianMs(21, [&] {
            double sum = 0;
            for (qsizetype i = 0; i < outline.size(); ++i) {
                const QPointF &a = outline[i];
                const QPointF &b = outline[(i + 1) % outline.size()];
                sum += a.x() * b.y() - b.x() * a.y();
            }
            g_sink = size_t(std::abs(sum));
        }));
    }
    std::sort(checks.begin(), checks.end());
    std::sort(sums.begin(), sums.end());
    crossingCheck = checks[2];
    shoelace = sums[2];
    bench::report("findSelfCrossing, 5 000 vertices", crossingCheck, "ms", 5.0);
    std::printf("%-48s %10.3f ms  ratio %.2f x baseline\n", "  baseline: shoelace sum", shoelace,
                crossingCheck / shoelace);

    // The area of a self-crossing outline: the check finds a crossing, then the strips measure.
    const QList<QPointF> looped = loopedBlob(5'000);
    ScaleCalibration calibration;
    calibration.pixelLength = 632.4;
    calibration.isCalibrated = true;
    std::vector<double> areas;
    sums.clear();
    for (int round = 0; round < 5; ++round) {
        areas.push_back(bench::medianMs(
            21, [&] { g_sink = size_t(calculatePolygonArea(calibration, looped)); }));
        sums.push_back(shoelaceMs(looped));
    }
    std::sort(areas.begin(), areas.end());
    std::sort(sums.begin(), sums.end());
    std::printf("    (crosses itself: %s)\n", findSelfCrossing(looped) ? "yes" : "no");
    bench::report("area of a self-crossing outline, 5 000 vertices", areas[2], "ms", 5.0);
    std::printf("%-48s %10.3f ms  ratio %.2f x baseline\n", "  baseline: shoelace sum", sums[2],
                areas[2] / sums[2]);
    return 0;
}
