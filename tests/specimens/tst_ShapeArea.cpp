/*
 * Checks how calculateShapeArea and calculatePolygonArea turn pixel outlines and a
 * ScaleCalibration into areas, which error identifier wins when several inputs are bad, how
 * shapes, symbols and translucent colours are built, and how shapeToPoints lays out outlines for
 * drawing. Rows from each *_data slot feed the slot of the same name through QFETCH. Self-crossing
 * outlines are measured as the region they enclose, not as a signed shoelace sum. The tests check
 * this against hand-worked figures, against every rotation and reversal of the vertex list, and
 * against the area a stored specimen keeps.
 */
#include "TestRegistry.h"

#include "GeometryFixtures.h"
#include "base/Messages.h"
#include "specimens/geometry/ShapeArea.h"
#include "specimens/geometry/ShapeOutline.h"

#include <QTest>

#include "specimens/StoredSpecimen.h"
#include "specimens/geometry/ShapePath.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// The star polygon {points/step}: every step-th of `points` points on a circle of `radius`.
QList<QPointF> star(int points, int step, double radius)
{
    QList<QPointF> vertices;
    for (int i = 0; i < points; ++i) {
        // i * step % points picks every step-th point; for {5/2} the indices run 0, 2, 4, 1, 3, so
        // consecutive vertices skip a point and the edges cross.
        const double angle = 2 * std::numbers::pi * (i * step % points) / points;
        // Angle 0 sits at (0, -radius), the top of a screen whose y points down, and the points
        // advance clockwise on screen.
        vertices.append({radius * std::sin(angle), -radius * std::cos(angle)});
    }
    return vertices;
}

// Where the star's neighbouring edges cross, from its centre: the inner corners of its rim.
double starInnerRadius(int points, int step, double radius)
{
    // For {5/2} this is R cos 72° / cos 36°, about 0.382 R; the same formula gives the inner rim
    // of the 601-point star further down.
    return radius * std::cos(std::numbers::pi * step / points) /
           std::cos(std::numbers::pi * (step - 1) / points);
}

} // namespace

class ShapeAreaTest : public QObject
{
    Q_OBJECT
private slots:
    // Expected areas are in square reference units. In the twice-wound row a plain shoelace sum
    // would give 1300 square pixels, 13.0, where 1100 square pixels, 11.0, is expected.
    void measuresShapes_data()
    {
        QTest::addColumn<ShapeCoordinates>("shape");
        QTest::addColumn<ScaleCalibration>("calibration");
        QTest::addColumn<double>("area");
        // calibrated(pixels, length) reads as that many pixels per reference length: 10 px per 1
        // cm, so one square pixel is 0.01 cm².
        const ScaleCalibration tenPerCm = calibrated(10, 1);
        // 100 px span 31.62 units, so one square pixel is (31.62 / 100)² = 0.09998244, and a 100
        // px square measures 999.8244.
        const ScaleCalibration quadrat = calibrated(100, 31.62);
        QList<QPointF> reversed = unitSquare(100);
        // The same square traversed in the opposite sense; a signed formula would flip its sign,
        // so the area must not depend on direction.
        std::reverse(reversed.begin(), reversed.end());

        QTest::newRow("triangle at 10 px/cm")
            << polygon({{0, 0}, {10, 0}, {10, 10}}) << tenPerCm << 0.5;
        // The same square as a rectangle, a polygon and a freehand stroke must measure the same.
        QTest::newRow("quadrat square as rectangle")
            << createRectangleShape({0, 0}, {100, 100}) << quadrat << 999.8244;
        QTest::newRow("quadrat square as polygon")
            << polygon(unitSquare(100)) << quadrat << 999.8244;
        QTest::newRow("quadrat square as freehand")
            << freehand(unitSquare(100)) << quadrat << 999.8244;
        QTest::newRow("reversed vertex order") << polygon(reversed) << quadrat << 999.8244;
        QTest::newRow("circle of radius 10 at 10 px/cm")
            << createCircleShape({50, 50}, 10) << tenPerCm << std::numbers::pi;
        // Two vertices enclose nothing; the row expects 0 and no error.
        QTest::newRow("two vertices measure 0") << polygon({{0, 0}, {10, 10}}) << tenPerCm << 0.0;
        QTest::newRow("unreadable path measures 0") << [] {
            ShapeCoordinates shape = polygon({});
            // A path string that cannot be read still yields 0 with no error, unlike a missing
            // path, which reportsErrorsInOrder expects to raise pathRequired.
            shape.path = QStringLiteral("garbage");
            return shape;
        }() << tenPerCm << 0.0;
        // A self-crossing outline measures what it encloses: its lobes add up.
        QTest::newRow("bow tie lobes add up")
            << polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}) << tenPerCm << 0.5;
        // As in the bow tie above, the two lobes wind in opposite senses, so a signed shoelace sum
        // would cancel to 0; here each lobe is 22500 square pixels, 45000 in all at 0.09998244
        // each.
        QTest::newRow("freehand bow tie as drawn around a plant")
            << freehand({{0, 0}, {300, 300}, {300, 0}, {0, 300}}) << quadrat << 45000 * 0.09998244;
        // Lobes of 37.5 and 337.5 square pixels crossing at (7.5, 7.5).
        QTest::newRow("figure eight with unequal lobes")
            << polygon({{0, 0}, {30, 30}, {30, 0}, {0, 10}}) << tenPerCm << 3.75;
        // Two zigzags crossing three times: triangles of 25 at the ends, diamonds of 50 between.
        QTest::newRow("outline crossing itself three times")
            << freehand({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {30, 0}, {20, 10}, {10, 0}, {0, 10}})
            << tenPerCm << 1.5;
        // A loop inside a loop: the 200 square pixels wound round twice count once.
        QTest::newRow("part wound round twice counts once")
            << polygon({{0, 0}, {40, 0}, {40, 20}, {10, 20}, {10, 10}, {30, 10}, {30, 30}, {0, 30}})
            << tenPerCm << 11.0;
        // The star's points and its centre, wound round twice, make the outer star of ten
        // vertices: 5 × R × r × sin(36°) with the inner radius r = R cos 72° / cos 36°.
        QTest::newRow("pentagram")
            << polygon(star(5, 2, 100)) << tenPerCm
            << 5 * 100 * starInnerRadius(5, 2, 100) * std::sin(std::numbers::pi / 5) / 100;
    }
    // Every row must measure without an error, even those whose area is 0.
    void measuresShapes()
    {
        QFETCH(ShapeCoordinates, shape);
        QFETCH(ScaleCalibration, calibration);
        QFETCH(double, area);
        const AreaResult result = calculateShapeArea(shape, calibration);
        QCOMPARE(result.error, std::nullopt);
        // The tolerance is relative (1e-9 of the area) above 1 and absolute (1e-9) below, so the
        // zero rows must land within 1e-9 of 0.
        QVERIFY2(std::abs(result.area - area) < 1e-9 * std::max(1.0, area),
                 qPrintable(QString::number(result.area, 'g', 17)));

        // An outline measures the same whichever vertex it starts from and in either sense,
        // and the store's kept measurement of it is the same figure to the last digit.
        if (shape.hasPath()) {
            // The circle row has no path and skips these checks.
            QList<QPointF> vertices = parsePath(shape.path);
            // The first vertices.size() turns rotate the original order through every starting
            // vertex; at the halfway turn the list is reversed and the remaining turns rotate the
            // reversed order.
            for (int turn = 0; turn < 2 * vertices.size(); ++turn) {
                if (turn == vertices.size())
                    std::reverse(vertices.begin(), vertices.end());
                // Moving the first vertex to the end starts the outline one vertex later without
                // changing its shape.
                vertices.append(vertices.takeFirst());
                // calculatePolygonArea is called on the bare vertices, without the shape-type
                // dispatch of calculateShapeArea.
                const double turned = calculatePolygonArea(calibration, vertices);
                QVERIFY2(std::abs(turned - area) < 1e-9 * std::max(1.0, area),
                         qPrintable(QString::number(turned, 'g', 17)));
            }
            const SpecimenRef stored =
                makeStoredSpecimen(floraSpecimen(QStringLiteral("a"), shape));
            // sameBits demands bit-for-bit equality, not the tolerance above, so the stored figure
            // and the direct figure must come from identical arithmetic.
            QVERIFY(sameBits(stored->areaUnder(calibration).area, result.area));
        }
    }

    // An outline that does not cross itself keeps its shoelace figure to the last digit.
    void simpleOutlineKeepsItsShoelaceFigure()
    {
        // The fixed seed 7 makes the random radii, and so the expected bits, the same on every
        // run.
        QRandomGenerator random(7);
        QList<QPointF> blob;
        for (int i = 0; i < 500; ++i) {
            const double angle = 2 * std::numbers::pi * i / 500;
            // Radii stay within 300 to 340 and each angle is visited once in order, so the outline
            // winds once around its centre and never crosses itself.
            const double radius = 300 + random.generateDouble() * 40;
            blob.append({512.37 + radius * std::cos(angle), 389.91 + radius * std::sin(angle)});
        }
        // sameBits below requires calculatePolygonArea to reproduce exactly this sum, wrapping the
        // last vertex to the first, then abs, halving and dividing by the squared scale in that
        // order.
        double twice = 0;
        for (qsizetype i = 0; i < blob.size(); ++i) {
            const QPointF &a = blob[i];
            const QPointF &b = blob[(i + 1) % blob.size()];
            twice += a.x() * b.y() - b.x() * a.y();
        }
        const ScaleCalibration calibration = calibrated(632.4, 31.62);
        // Pixels per reference unit, about 20; dividing by its square turns square pixels into
        // square units.
        const double scale = 632.4 / 31.62;
        QVERIFY(sameBits(calculatePolygonArea(calibration, blob),
                         std::abs(twice) / 2 / (scale * scale)));
    }

    // So many crossings that no hand draws them: the area is measured along lines instead, close
    // to the exact figure, and without hanging.
    void outlineWithCountlessCrossingsStaysNearItsArea()
    {
        // 601 is prime, so {601/299} passes through all 601 points before closing; with the step
        // near half the points, each edge is nearly a diameter and crosses most others.
        const int points = 601;
        const int step = 299;
        const double radius = 500;
        // The exact figure uses the pentagram row's outer-outline formula: points × R × r × sin(π
        // / points).
        const double exact = points * radius * starInnerRadius(points, step, radius) *
                             std::sin(std::numbers::pi / points);
        const double measured = calculatePolygonArea(calibrated(1, 1), star(points, step, radius));
        // The tolerance is 0.1% of the exact area, since the line-based measurement only
        // approximates it.
        QVERIFY2(std::abs(measured - exact) < 1e-3 * exact,
                 qPrintable(QStringLiteral("%1 for %2").arg(measured).arg(exact)));
    }

    // Rows check which identifier comes out when a shape is bad in more than one way; a
    // calibration problem is reported before any shape problem.
    void reportsErrorsInOrder_data()
    {
        QTest::addColumn<ShapeCoordinates>("shape");
        QTest::addColumn<ScaleCalibration>("calibration");
        QTest::addColumn<QString>("messageId");
        const ScaleCalibration good = calibrated(10, 1);
        ScaleCalibration uncalibrated = good;
        // The lengths stay positive and only the flag is cleared, so the flag alone must be enough
        // to reject.
        uncalibrated.isCalibrated = false;
        const QString calibration = QStringLiteral("shape.area.calibrationRequired");

        QTest::newRow("uncalibrated circle") << circle(0, 0, 10) << uncalibrated << calibration;
        QTest::newRow("uncalibrated beats missing height")
            << rectangle(0, 0, 10, 0) << uncalibrated << calibration;
        QTest::newRow("uncalibrated beats unknown type") << [] {
            ShapeCoordinates shape;
            shape.shapeType = QStringLiteral("hexagon");
            return shape;
        }() << uncalibrated << calibration;
        // A zero, negative or NaN length is reported the same as an uncalibrated scale.
        QTest::newRow("pixel length 0") << circle(0, 0, 10) << calibrated(0, 1) << calibration;
        QTest::newRow("negative pixel length")
            << circle(0, 0, 10) << calibrated(-5, 1) << calibration;
        QTest::newRow("reference length 0") << circle(0, 0, 10) << calibrated(10, 0) << calibration;
        QTest::newRow("NaN reference length")
            << circle(0, 0, 10) << calibrated(10, std::nan("")) << calibration;
        QTest::newRow("circle without radius")
            << circle(0, 0, std::nullopt) << good << "shape.area.radiusRequired";
        // A radius of 0 counts as missing.
        QTest::newRow("circle of radius 0")
            << circle(0, 0, 0) << good << "shape.area.radiusRequired";
        // A zero height counts as a missing dimension.
        QTest::newRow("rectangle of height 0")
            << rectangle(0, 0, 10, 0) << good << "shape.area.dimensionsRequired";
        QTest::newRow("rectangle without width")
            << rectangle(0, 0, std::nullopt, 10) << good << "shape.area.dimensionsRequired";
        QTest::newRow("polygon without path") << polygon({}) << good << "shape.area.pathRequired";
        QTest::newRow("freehand without path") << freehand({}) << good << "shape.area.pathRequired";
    }
    void reportsErrorsInOrder()
    {
        QFETCH(ShapeCoordinates, shape);
        QFETCH(ScaleCalibration, calibration);
        QFETCH(QString, messageId);
        const AreaResult result = calculateShapeArea(shape, calibration);
        // Every error comes with an area of exactly 0.
        QCOMPARE(result.area, 0.0);
        QVERIFY(result.error.has_value());
        QCOMPARE(result.error->messageId, messageId);
    }

    void unknownTypeNamesItself()
    {
        ShapeCoordinates shape;
        shape.shapeType = QStringLiteral("hexagon");
        const AreaResult result = calculateShapeArea(shape, calibrated(10, 1));
        QVERIFY(result.error.has_value());
        QCOMPARE(result.error->messageId, QStringLiteral("shape.area.unknownType"));
        // The error carries the unknown type name under the key "0", which each catalog's text
        // substitutes.
        QCOMPARE(result.error->values.value(QStringLiteral("0")).toString(),
                 QStringLiteral("hexagon"));

        Messages messages;
        QVERIFY(messages.load(QStringLiteral("en")));
        QCOMPARE(messages.text(QStringLiteral("shape.area.unknownType"), result.error->values),
                 QStringLiteral("Unknown shape type: hexagon"));
        // Loading again switches the same Messages object to French; the same values fill that
        // catalog's placeholder.
        QVERIFY(messages.load(QStringLiteral("fr")));
        QCOMPARE(messages.text(QStringLiteral("shape.area.unknownType"), result.error->values),
                 QStringLiteral("Type de forme inconnu : hexagon"));
    }

    // Every identifier an area error can carry is in both catalogs.
    void errorIdentifiersAreInTheCatalogs()
    {
        const ScaleCalibration good = calibrated(10, 1);
        ShapeCoordinates unknown;
        unknown.shapeType = QStringLiteral("hexagon");
        // One result per identifier: a default ScaleCalibration counts as uncalibrated, then a
        // missing radius, a zero-size rectangle, a missing path and an unknown type.
        const QList<AreaResult> results{
            calculateShapeArea(circle(0, 0, 1), ScaleCalibration{}),
            calculateShapeArea(circle(0, 0, std::nullopt), good),
            calculateShapeArea(rectangle(0, 0, 0, 0), good),
            calculateShapeArea(polygon({}), good),
            calculateShapeArea(unknown, good),
        };
        // A missing entry makes the failure name both the language and the identifier.
        for (const QString &language : {QStringLiteral("fr"), QStringLiteral("en")}) {
            Messages messages;
            QVERIFY(messages.load(language));
            for (const AreaResult &result : results) {
                QVERIFY(result.error.has_value());
                QVERIFY2(messages.contains(result.error->messageId),
                         qPrintable(language + u' ' + result.error->messageId));
            }
        }
    }

    void polygonAreaNeedsAUsableScale()
    {
        const QList<QPointF> square = unitSquare(10);
        // A 10 px square at 10 px per cm is exactly 1 cm².
        QCOMPARE(calculatePolygonArea(calibrated(10, 1), square), 1.0);
        // Where calculateShapeArea reports calibrationRequired, calculatePolygonArea just returns
        // 0 for an unusable scale.
        QCOMPARE(calculatePolygonArea(ScaleCalibration{}, square), 0.0);
        QCOMPARE(calculatePolygonArea(calibrated(10, 0), square), 0.0);
    }

    void buildsShapes()
    {
        // Corners may come in any order: (30, 40) and (10, 0) give centre (20, 20), width 20,
        // height 40.
        const ShapeCoordinates rect = createRectangleShape({30, 40}, {10, 0});
        QCOMPARE(rect.shapeType, QStringLiteral("rectangle"));
        QCOMPARE(QPointF(rect.x, rect.y), QPointF(20, 20));
        QCOMPARE(rect.width, std::optional<double>(20));
        QCOMPARE(rect.height, std::optional<double>(40));

        const ShapeCoordinates stroke = createFreehandShape({{0, 0}, {10, 0}, {10, 10}, {0, 11}});
        QCOMPARE(stroke.shapeType, QStringLiteral("freehand"));
        // The centre is the mean of the vertices, not the middle of their bounds: y is (0 + 0 + 10
        // + 11) / 4 = 5.25, where the bounds would give 5.5.
        QCOMPARE(QPointF(stroke.x, stroke.y), QPointF(5, 5.25));
        // M starts at the first vertex, L adds each next one, and Z closes the outline.
        QCOMPARE(stroke.path, QStringLiteral("M 0 0 L 10 0 L 10 10 L 0 11 Z"));
        QCOMPARE(stroke.radius, std::nullopt);

        const ShapeCoordinates disc = createCircleShape({3, 4}, 12);
        QCOMPARE(disc.shapeType, QStringLiteral("circle"));
        QCOMPARE(disc.radius, std::optional<double>(12));
        // A circle keeps its size in radius and leaves the path empty.
        QVERIFY(disc.path.isEmpty());
    }

    void symbolsAndColours()
    {
        // Each shape type has its own symbol, and a shape with no type gets a separate fallback.
        QCOMPARE(getShapeSymbol(circle(0, 0, 1)), QStringLiteral("\u25CB"));
        QCOMPARE(getShapeSymbol(rectangle(0, 0, 1, 1)), QStringLiteral("\u25A2"));
        QCOMPARE(getShapeSymbol(polygon({})), QStringLiteral("\u25BD"));
        QCOMPARE(getShapeSymbol(freehand({})), QStringLiteral("\u270F"));
        QCOMPARE(getShapeSymbol(ShapeCoordinates{}), QStringLiteral("\u25CF"));

        // A six-digit hex colour gets the alpha byte 80 appended.
        QCOMPARE(toTranslucentColor(QStringLiteral("#1976d2")), QStringLiteral("#1976d280"));
        // A three-digit shorthand is first expanded to six digits.
        QCOMPARE(toTranslucentColor(QStringLiteral("#abc")), QStringLiteral("#aabbcc80"));
        // Colours not written in hex, and empty strings, come back unchanged.
        QCOMPARE(toTranslucentColor(QStringLiteral("rgb(1, 2, 3)")),
                 QStringLiteral("rgb(1, 2, 3)"));
        QCOMPARE(toTranslucentColor(QString()), QString());
    }

    void outlinesForDrawing()
    {
        const QList<QPointF> rim = shapeToPoints(circle(100, 50, 10));
        // The circle is sampled in 64 steps plus a closing point equal to the first, 65 points in
        // all.
        QCOMPARE(rim.size(), 65);
        // Sampling starts at angle 0, one radius to the right of the centre.
        QCOMPARE(rim.first(), QPointF(110, 50));
        // samePoints is used instead of exact equality because a full turn computed in floating
        // point may not land exactly on the start.
        QVERIFY(samePoints({rim.last()}, {rim.first()}));
        QCOMPARE(rim[16], QPointF(100, 60)); // a quarter turn, y pointing down the screen

        // Corners start top-left and go clockwise on screen: centre (10, 20) with width 4 and
        // height 6 spans x 8 to 12 and y 17 to 23.
        QCOMPARE(shapeToPoints(rectangle(10, 20, 4, 6)),
                 (QList<QPointF>{{8, 17}, {12, 17}, {12, 23}, {8, 23}}));
        // A polygon's outline is its own vertex list.
        QCOMPARE(shapeToPoints(polygon(unitSquare(3))), unitSquare(3));
        // A missing dimension, path or type gives an empty outline rather than an error.
        QVERIFY(shapeToPoints(circle(0, 0, std::nullopt)).isEmpty());
        QVERIFY(shapeToPoints(rectangle(0, 0, 5, std::nullopt)).isEmpty());
        QVERIFY(shapeToPoints(polygon({})).isEmpty());
        QVERIFY(shapeToPoints(ShapeCoordinates{}).isEmpty());
    }
};

// The moc output included next is needed because the Q_OBJECT class is declared in this .cpp file.
DUVUVED_TEST(ShapeAreaTest)
#include "tst_ShapeArea.moc"
