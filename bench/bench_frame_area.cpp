// The area of a 5 000-vertex freehand outline measured through the quadrat frame's plane,
// against the same outline measured along a scale line, alternately in one run: from its path
// text (as the store measures a new outline) and from its vertices.
#include "BenchCommon.h"

#include "specimens/geometry/FrameArea.h"
#include "specimens/geometry/ShapeArea.h"
#include "specimens/geometry/ShapeBuilders.h"

#include <QList>
#include <QPointF>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

using namespace duvuved;

namespace {

// A closed outline round a wavy plant, samples about a unit apart, inside a tilted frame.
QList<QPointF> plant(int count)
{
    QRandomGenerator random(2);
    QList<QPointF> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double t = 2 * std::numbers::pi * i / count;
        const double radius = 600 + 50 * std::sin(7 * t) + (random.generateDouble() - 0.5) * 0.4;
        points.append({1600 + radius * std::cos(t), 1200 + radius * std::sin(t)});
    }
    return points;
}

} // namespace

int main()
{
    const QList<QPointF> outline = plant(5000);
    const ShapeCoordinates shape = createFreehandShape(outline);
    ScaleCalibration line;
    line.scaleLinePoints = {{200, 2300}, {3000, 2300}};
    line.pixelLength = 2800;
    line.isCalibrated = true;
    const ScaleCalibration frame = *frameCalibration(
        line, {QPointF(700, 300), QPointF(2500, 300), QPointF(3100, 2300), QPointF(100, 2300)},
        {31.62, 31.62});
    const FramePlane plane = *calibrationPlane(frame);

    double sink = 0;
    std::vector<double> byFrame, byLine, verticesByFrame, verticesByLine;
    for (int round = 0; round < 60; ++round) {
        byFrame.push_back(bench::elapsedMs([&] { sink += calculateShapeArea(shape, frame).area; }));
        byLine.push_back(bench::elapsedMs([&] { sink += calculateShapeArea(shape, line).area; }));
        verticesByFrame.push_back(
            bench::elapsedMs([&] { sink += planeOutlineArea(plane, outline); }));
        verticesByLine.push_back(
            bench::elapsedMs([&] { sink += calculatePolygonArea(line, outline); }));
    }
    std::printf("areas (to keep the work): %.1f\n\n", sink);
    const double frameMs = bench::median(byFrame);
    const double lineMs = bench::median(byLine);
    bench::report("5 000-vertex outline through the frame, from its path", frameMs, "ms", 2.0);
    std::printf("    along a scale line: %.3f ms, ratio %.2f\n", lineMs, frameMs / lineMs);
    const double verticesMs = bench::median(verticesByFrame);
    const double verticesLineMs = bench::median(verticesByLine);
    bench::report("5 000-vertex outline through the frame, vertices", verticesMs, "ms", 2.0);
    std::printf("    along a scale line: %.3f ms, ratio %.2f\n", verticesLineMs,
                verticesMs / verticesLineMs);
    return 0;
}
