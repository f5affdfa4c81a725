// Outline path text of a 10 000-vertex freehand stroke: writing and reading it, each against
// a plain to_chars / from_chars loop over the same numbers.
#include "BenchCommon.h"

#include "specimens/geometry/ShapePath.h"

#include <QList>
#include <QPointF>
#include <QRandomGenerator>
#include <QString>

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

volatile size_t g_sink; // keeps the baselines from being optimised away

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
    return 0;
}
