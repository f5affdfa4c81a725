#include "TestRegistry.h"

#include "specimens/geometry/ExactOrientation.h"
#include "specimens/geometry/SelfCrossing.h"

#include <QTest>

#include <cmath>
#include <numbers>
#include <optional>

using namespace duvuved;

namespace {

// Wide enough for products of two 60-bit integers.
__extension__ typedef __int128 Wide;

// A figure eight (a lemniscate) sampled as a hand would draw it.
QList<QPointF> figureEight(int samples)
{
    QList<QPointF> points;
    for (int i = 0; i < samples; ++i) {
        const double t = 2 * std::numbers::pi * i / samples;
        const double d = 1 + std::sin(t) * std::sin(t);
        points.append({300 + 200 * std::cos(t) / d, 300 + 200 * std::sin(t) * std::cos(t) / d});
    }
    return points;
}

QList<QPointF> circle(int samples)
{
    QList<QPointF> points;
    for (int i = 0; i < samples; ++i) {
        const double t = 2 * std::numbers::pi * i / samples;
        points.append({200 + 100 * std::cos(t), 200 + 100 * std::sin(t)});
    }
    return points;
}

// A round outline of many samples with a small loop drawn into its right side.
QList<QPointF> circleWithLoop()
{
    QList<QPointF> points;
    for (int i = 0; i <= 90; ++i) {
        const double t = 2 * std::numbers::pi * i / 360;
        points.append({200 + 100 * std::cos(t), 200 + 100 * std::sin(t)});
    }
    // The loop: out, round and back across the way it came.
    points.append({160, 330});
    points.append({230, 330});
    points.append({200, 260});
    for (int i = 100; i < 360; ++i) {
        const double t = 2 * std::numbers::pi * i / 360;
        points.append({200 + 100 * std::cos(t), 200 + 100 * std::sin(t)});
    }
    return points;
}

} // namespace

class SelfCrossingTest : public QObject
{
    Q_OBJECT
private slots:
    void findsCrossings_data()
    {
        QTest::addColumn<QList<QPointF>>("outline");
        QTest::addColumn<bool>("crosses");
        QTest::addColumn<QPointF>("where"); // checked when not (-1, -1)
        const QPointF anywhere(-1, -1);

        QTest::newRow("square") << QList<QPointF>{{0, 0}, {4, 0}, {4, 4}, {0, 4}} << false
                                << anywhere;
        QTest::newRow("square closed on its first vertex")
            << QList<QPointF>{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}} << false << anywhere;
        QTest::newRow("bow-tie") << QList<QPointF>{{0, 0}, {2, 2}, {2, 0}, {0, 2}} << true
                                 << QPointF(1, 1);
        QTest::newRow("bow-tie through a vertex on the other edge")
            << QList<QPointF>{{0, 0}, {2, 2}, {2, 0}, {1, 1}, {0, 2}} << true << QPointF(1, 1);
        QTest::newRow("figure eight") << figureEight(400) << true << anywhere;
        QTest::newRow("freehand loop") << circleWithLoop() << true << anywhere;
        QTest::newRow("freehand circle") << circle(400) << false << anywhere;
        QTest::newRow("touching at a vertex of the edge's inside")
            << QList<QPointF>{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {2, 0}, {1, 4}, {0, 4}} << false
            << anywhere;
        QTest::newRow("two lobes touching at a shared vertex")
            << QList<QPointF>{{0, 0}, {1, 1}, {2, 0}, {2, 2}, {1, 1}, {0, 2}} << false << anywhere;
        QTest::newRow("two lobes passing through a shared vertex")
            << QList<QPointF>{{0, 0}, {1, 1}, {2, 2}, {2, 0}, {1, 1}, {0, 2}} << true
            << QPointF(1, 1);
        QTest::newRow("collinear overlap of a bridge")
            << QList<QPointF>{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 0}, {1, 0}, {1, 4}, {0, 4}}
            << false << anywhere;
        QTest::newRow("duplicate consecutive points, square")
            << QList<QPointF>{{0, 0}, {0, 0}, {4, 0}, {4, 4}, {4, 4}, {4, 4}, {0, 4}, {0, 0}}
            << false << anywhere;
        QTest::newRow("duplicate consecutive points, bow-tie")
            << QList<QPointF>{{0, 0}, {2, 2}, {2, 2}, {2, 0}, {0, 2}, {0, 2}} << true
            << QPointF(1, 1);
        QTest::newRow("triangle") << QList<QPointF>{{0, 0}, {4, 0}, {0, 4}} << false << anywhere;
        QTest::newRow("too few points") << QList<QPointF>{{0, 0}, {4, 0}} << false << anywhere;
        // Edges that nearly meet: a rounding test would call the gap a touch or a crossing.
        QTest::newRow("a hair's breadth apart")
            << QList<QPointF>{{0, 0}, {10, 10}, {10, 0}, {5, std::nextafter(5.0, 0.0)}, {5, -3}}
            << false << anywhere;
    }
    void findsCrossings()
    {
        QFETCH(QList<QPointF>, outline);
        QFETCH(bool, crosses);
        QFETCH(QPointF, where);
        const std::optional<QPointF> found = findSelfCrossing(outline);
        QCOMPARE(found.has_value(), crosses);
        if (found && where != QPointF(-1, -1)) {
            QVERIFY(std::abs(found->x() - where.x()) < 1e-9);
            QVERIFY(std::abs(found->y() - where.y()) < 1e-9);
        }
        // Where the outline starts and which way it runs do not matter.
        QList<QPointF> turned = outline;
        if (turned.size() > 2)
            turned.append(turned.takeFirst());
        QCOMPARE(findSelfCrossing(turned).has_value(), crosses);
        QList<QPointF> reversed(outline.rbegin(), outline.rend());
        QCOMPARE(findSelfCrossing(reversed).has_value(), crosses);
    }

    void orientationIsExact_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<QPointF>("c");
        QTest::addColumn<int>("side");
        const double above = std::nextafter(24.0, 25.0);
        const double below = std::nextafter(24.0, 23.0);
        QTest::newRow("left") << QPointF(0, 0) << QPointF(1, 0) << QPointF(0, 1) << 1;
        QTest::newRow("right") << QPointF(0, 0) << QPointF(1, 0) << QPointF(0, -1) << -1;
        // Points where a plain double determinant gives the wrong sign or a false zero.
        QTest::newRow("on the line")
            << QPointF(0.5, 0.5) << QPointF(12, 12) << QPointF(24, 24) << 0;
        QTest::newRow("a step above")
            << QPointF(0.5, 0.5) << QPointF(12, 12) << QPointF(24, above) << 1;
        QTest::newRow("a step below")
            << QPointF(0.5, 0.5) << QPointF(12, 12) << QPointF(24, below) << -1;
        QTest::newRow("far from the origin")
            << QPointF(1e8 + 0.1, 1e8 + 0.1) << QPointF(1e8 + 0.3, 1e8 + 0.3)
            << QPointF(1e8 + 0.7, std::nextafter(1e8 + 0.7, 2e8)) << 1;
    }
    void orientationIsExact()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(QPointF, c);
        QFETCH(int, side);
        QCOMPARE(exactOrientation(a, b, c), side);
        QCOMPARE(exactOrientation(b, a, c), -side);
        QCOMPARE(exactOrientation(b, c, a), side);
    }

    // Points a few units in the last place from the line through (12, 12) and (24, 24): plain
    // double arithmetic gets many of these sides wrong. On this grid every coordinate times
    // 2^53 is a whole number, so the true side is computed in 128-bit integers.
    void orientationNearALineMatchesIntegerArithmetic()
    {
        const double unit = std::ldexp(1.0, -53);
        const auto scaled = [](double value) { return static_cast<Wide>(std::ldexp(value, 53)); };
        const QPointF q(12, 12);
        const QPointF r(24, 24);
        int checked = 0;
        int plainWrong = 0;
        for (int i = 0; i < 64; ++i) {
            for (int j = 0; j < 64; ++j) {
                const QPointF p(0.5 + i * unit, 0.5 + j * unit);
                const Wide det = (scaled(q.x()) - scaled(p.x())) * (scaled(r.y()) - scaled(p.y())) -
                                 (scaled(q.y()) - scaled(p.y())) * (scaled(r.x()) - scaled(p.x()));
                const int truth = det > 0 ? 1 : det < 0 ? -1 : 0;
                QCOMPARE(exactOrientation(p, q, r), truth);
                const double plain =
                    (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x());
                plainWrong += (plain > 0 ? 1 : plain < 0 ? -1 : 0) != truth;
                ++checked;
            }
        }
        // The grid is one where rounding misleads: otherwise this test would prove little.
        QVERIFY2(plainWrong > 0, qPrintable(QStringLiteral("%1 points").arg(checked)));
    }
};

DUVUVED_TEST(SelfCrossingTest)
#include "tst_SelfCrossing.moc"
