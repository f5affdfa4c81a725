/*
 * Checks flora hit-testing. findFloraSpecimenAt returns the last flora specimen in list order that
 * the point hits. For polygons and freehand outlines, a hit means being near the centre point: the
 * reach is 20 units divided by the zoom. For circles and rectangles, a hit is anywhere inside,
 * edges included. isPointInShape answers only for circles and rectangles, and its Specimen
 * overload also looks at the point coordinates.
 */
#include "TestRegistry.h"

#include "GeometryFixtures.h"
#include "specimens/geometry/ShapeHitTest.h"

#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

class ShapeHitTestTest : public QObject
{
    Q_OBJECT
private slots:
    void hitsFloraShapes_data()
    {
        QTest::addColumn<ShapeCoordinates>("shape");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("hit");
        // A 200-pixel square whose centre point is (100, 100).
        const ShapeCoordinates square = polygon({{0, 0}, {200, 0}, {200, 200}, {0, 200}});
        // The reach is 20/zoom around the centre point, not the inside: 19 hits and 21 misses at
        // zoom 1, 9.5 and 10.5 at zoom 2, 38 at zoom 0.5.
        QTest::newRow("polygon 19 from its centre") << square << 1.0 << QPointF(119, 100) << true;
        QTest::newRow("polygon 21 from its centre, well inside")
            << square << 1.0 << QPointF(121, 100) << false;
        QTest::newRow("polygon 19/2 at zoom 2") << square << 2.0 << QPointF(100, 109.5) << true;
        QTest::newRow("polygon 21/2 at zoom 2") << square << 2.0 << QPointF(100, 110.5) << false;
        QTest::newRow("polygon 19/0.5 at zoom 0.5") << square << 0.5 << QPointF(138, 100) << true;
        QTest::newRow("freehand 21 from its centre")
            << freehand({{0, 0}, {200, 0}, {200, 200}, {0, 200}}) << 1.0 << QPointF(121, 100)
            << false;
        // A circle is hit anywhere inside whatever the zoom, its rim included; (22, 22) lies about
        // 31.1 from the centre, beyond the radius of 30.
        QTest::newRow("circle anywhere inside")
            << circle(0, 0, 30) << 4.0 << QPointF(20, 20) << true;
        QTest::newRow("circle rim") << circle(0, 0, 30) << 1.0 << QPointF(0, -30) << true;
        QTest::newRow("circle just outside") << circle(0, 0, 30) << 1.0 << QPointF(22, 22) << false;
        QTest::newRow("circle without radius")
            << circle(0, 0, std::nullopt) << 1.0 << QPointF(0, 0) << false;
        // A rectangle's x and y are its centre, so 20 by 10 spans -10 to 10 and -5 to 5; the
        // corner (10, 5) still counts.
        QTest::newRow("rectangle corner")
            << rectangle(0, 0, 20, 10) << 1.0 << QPointF(10, 5) << true;
        QTest::newRow("rectangle just right")
            << rectangle(0, 0, 20, 10) << 1.0 << QPointF(10.01, 0) << false;
        // A zero height, a missing radius and an unknown shape type all miss, even at the centre.
        QTest::newRow("rectangle of height 0")
            << rectangle(0, 0, 20, 0) << 1.0 << QPointF(0, 0) << false;
        QTest::newRow("unknown type") << [] {
            ShapeCoordinates shape = circle(0, 0, 30);
            shape.shapeType = QStringLiteral("hexagon");
            return shape;
        }() << 1.0 << QPointF(0, 0) << false;
    }
    void hitsFloraShapes()
    {
        QFETCH(ShapeCoordinates, shape);
        QFETCH(double, zoom);
        QFETCH(QPointF, point);
        QFETCH(bool, hit);
        const QList<Specimen> specimens{floraSpecimen(QStringLiteral("a"), shape)};
        QCOMPARE(findFloraSpecimenAt(specimens, point, zoom).has_value(), hit);
    }

    void topmostFloraShapeWins()
    {
        Specimen fauna = floraSpecimen(QStringLiteral("fauna on top"), circle(0, 0, 50));
        fauna.type = SpecimenType::Fauna;
        Specimen points = floraSpecimen(QStringLiteral("points on top"), {});
        points.coordinates = QList<QPointF>{{0, 0}};
        // Later entries lie on top of earlier ones.
        const QList<Specimen> specimens{
            floraSpecimen(QStringLiteral("bottom"), circle(0, 0, 50)),
            floraSpecimen(QStringLiteral("middle"), circle(5, 0, 50)),
            floraSpecimen(QStringLiteral("elsewhere"), circle(500, 0, 10)),
            fauna,
            points,
        };
        const auto idAt = [&specimens](QPointF point) {
            const auto found = findFloraSpecimenAt(specimens, point, 1);
            return found ? found->id : QString();
        };
        // (0, 0) is inside both bottom and middle, and middle comes later; the fauna circle and
        // the specimen with point coordinates come later still but are not returned.
        QCOMPARE(idAt({0, 0}), QStringLiteral("middle"));
        // (-48, 0) lies 53 from middle's centre at (5, 0), outside its radius of 50.
        QCOMPARE(idAt({-48, 0}), QStringLiteral("bottom"));
        QCOMPARE(findFloraSpecimenAt(specimens, {0, 200}, 1), std::nullopt);
        QCOMPARE(findFloraSpecimenAt({}, {0, 0}, 1), std::nullopt);
    }

    void insideTestCoversCirclesAndRectanglesOnly()
    {
        const ShapeCoordinates square = polygon(unitSquare(100));
        QVERIFY(!isPointInShape(square, {50, 50}));
        QVERIFY(!isPointInShape(freehand(unitSquare(100)), {50, 50}));
        // (6, 8) lies exactly 10 from the centre: the boundary is inside.
        QVERIFY(isPointInShape(circle(0, 0, 10), {6, 8}));
        QVERIFY(!isPointInShape(circle(0, 0, 10), {6, 8.01}));
        QVERIFY(isPointInShape(rectangle(0, 0, 20, 10), {-10, -5}));
        QVERIFY(!isPointInShape(rectangle(0, 0, 20, 10), {-10, -5.01}));

        Specimen marked = floraSpecimen(QStringLiteral("a"), circle(0, 0, 10));
        QVERIFY(isPointInShape(marked, {0, 0}));
        // Once the specimen carries point coordinates, the overload rejects even the circle's
        // centre.
        marked.coordinates = QList<QPointF>{{0, 0}};
        QVERIFY(!isPointInShape(marked, {0, 0}));
    }
};

DUVUVED_TEST(ShapeHitTestTest)
#include "tst_ShapeHitTest.moc"
