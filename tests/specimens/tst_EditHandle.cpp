/*
 * Checks the edit handles made for specimens' shapes: which handles each shape type gets, where
 * they sit and how large they are at a given zoom. It also checks how findHandleAt picks one
 * handle under a point, and that handle types and cursors convert to text and back. Handle lists
 * are compared as text lines built by describe, so each expected row reads as type, position,
 * cursor, size and vertex index.
 */
#include "TestRegistry.h"

#include "GeometryFixtures.h"
#include "specimens/geometry/EditHandle.h"

#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Each line is "type x,y cursor size", with " #n" added when the handle has a vertex index.
// QString::arg prints doubles with six significant digits, so a centre of 20/3 reads 6.66667.
QStringList describe(const QList<EditHandle> &handles)
{
    QStringList out;
    for (const EditHandle &h : handles) {
        out << QStringLiteral("%1 %2,%3 %4 %5%6")
                   .arg(toString(h.type))
                   .arg(h.position.x())
                   .arg(h.position.y())
                   .arg(toString(h.cursor))
                   .arg(h.size)
                   .arg(h.vertexIndex ? QStringLiteral(" #%1").arg(*h.vertexIndex) : QString());
    }
    return out;
}

// The type of the handle found at the point, as text; empty when none.
QString typeAt(const QList<EditHandle> &handles, QPointF point)
{
    const auto handle = findHandleAt(handles, point);
    return handle ? toString(handle->type) : QString();
}

} // namespace

class EditHandleTest : public QObject
{
    Q_OBJECT
private slots:
    void listsHandles_data()
    {
        QTest::addColumn<ShapeCoordinates>("shape");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QStringList>("handles");
        // The rectangle's x,y is its centre. Width 8 and height 6 put the corners at 10±4, 20±3,
        // and the size 4 is 8 divided by zoom 2.
        QTest::newRow("rectangle at zoom 2") << rectangle(10, 20, 8, 6) << 2.0
                                             << QStringList{
                                                    "center 10,20 move 4",
                                                    "top-left 6,17 nw-resize 4",
                                                    "top-right 14,17 ne-resize 4",
                                                    "bottom-left 6,23 sw-resize 4",
                                                    "bottom-right 14,23 se-resize 4",
                                                    "top 10,17 ns-resize 4",
                                                    "bottom 10,23 ns-resize 4",
                                                    "left 6,20 ew-resize 4",
                                                    "right 14,20 ew-resize 4",
                                                };
        // The radius handle sits one radius to the right of the centre: 5 + 10 = 15.
        QTest::newRow("circle") << circle(5, 5, 10) << 1.0
                                << QStringList{"center 5,5 move 8", "radius 15,5 ew-resize 8"};
        // The centre is the mean of the vertices, (0+10+10)/3 and (0+0+10)/3. Edge handles sit at
        // edge midpoints, including the closing edge from (10,10) back to (0,0), with size 0.7 × 4
        // = 2.8.
        QTest::newRow("polygon at zoom 2: edges 0.7 as large")
            << polygon({{0, 0}, {10, 0}, {10, 10}}) << 2.0
            << QStringList{
                   "center 6.66667,3.33333 move 4", "vertex 0,0 pointer 4 #0",
                   "vertex 10,0 pointer 4 #1",      "vertex 10,10 pointer 4 #2",
                   "edge 5,0 cell 2.8 #0",          "edge 10,5 cell 2.8 #1",
                   "edge 5,5 cell 2.8 #2",
               };
        QTest::newRow("freehand has no edge handles")
            << freehand({{0, 0}, {10, 0}, {10, 10}}) << 1.0
            << QStringList{
                   "center 6.66667,3.33333 move 8",
                   "vertex 0,0 pointer 8 #0",
                   "vertex 10,0 pointer 8 #1",
                   "vertex 10,10 pointer 8 #2",
               };
        QTest::newRow("two-vertex polygon has no edge handles")
            << polygon({{0, 0}, {10, 0}}) << 1.0
            << QStringList{"center 5,0 move 8", "vertex 0,0 pointer 8 #0",
                           "vertex 10,0 pointer 8 #1"};
        QTest::newRow("circle without radius: centre only")
            << circle(1, 2, std::nullopt) << 1.0 << QStringList{"center 1,2 move 8"};
        // The lambda runs at once and gives a circle whose type text matches no known shape.
        QTest::newRow("unknown type: centre only") << [] {
            ShapeCoordinates shape = circle(1, 2, 5);
            shape.shapeType = QStringLiteral("hexagon");
            return shape;
        }() << 1.0 << QStringList{"center 1,2 move 8"};
    }
    void listsHandles()
    {
        QFETCH(ShapeCoordinates, shape);
        QFETCH(double, zoom);
        QFETCH(QStringList, handles);
        QCOMPARE(describe(getEditHandles(floraSpecimen(QStringLiteral("a"), shape), zoom)),
                 handles);
    }

    void optionsAndPointCoordinates()
    {
        EditingOptions options;
        options.handleSize = 12;
        // A handle size of 12 at zoom 3 gives 4.
        QCOMPARE(getEditHandles(circle(0, 0, 10), 3, options).first().size, 4.0);

        Specimen fauna;
        // A point list instead of a shape gives no handles.
        fauna.coordinates = QList<QPointF>{{1, 1}};
        QVERIFY(getEditHandles(fauna, 1).isEmpty());
    }

    void findsTheFirstHandleWithinItsSize()
    {
        // At zoom 2 the centre handle is hit within 4.
        const QList<EditHandle> big = getEditHandles(circle(0, 0, 100), 2);
        // The reach includes its limit: 4 away hits and 4.01 misses. (97,0) is 3 from the radius
        // handle at (100,0).
        QCOMPARE(typeAt(big, {0, 4}), QStringLiteral("center"));
        QCOMPARE(typeAt(big, {0, 4.01}), QString());
        QCOMPARE(typeAt(big, {97, 0}), QStringLiteral("radius"));

        // On a small rectangle the corners lie within the centre's reach: the centre wins.
        const QList<EditHandle> small = getEditHandles(rectangle(0, 0, 4, 4), 1);
        QCOMPARE(typeAt(small, {2, 2}), QStringLiteral("center"));
        // (9,-2) is 7 from the top-right corner at (2,-2) and about 9.2 from the centre, which is
        // beyond the centre's reach of 8.
        QCOMPARE(typeAt(small, {9, -2}), QStringLiteral("top-right"));

        // Edge handles reach 0.7 of the vertex handles.
        const QList<EditHandle> square = getEditHandles(polygon(unitSquare(100)), 1);
        // Edge #0 sits at (50,0) with a reach of 0.7 × 8 = 5.6, so 5.5 below it is inside and 5.7
        // is outside.
        const auto edge = findHandleAt(square, {50, -5.5});
        QVERIFY(edge.has_value());
        QVERIFY(edge->type == HandleType::Edge);
        QCOMPARE(edge->vertexIndex, std::optional<qsizetype>(0));
        QCOMPARE(typeAt(square, {50, -5.7}), QString());
        // (0,100) is the fourth corner of the square, so its vertex index is 3.
        QCOMPARE(findHandleAt(square, {0, 100})->vertexIndex, std::optional<qsizetype>(3));
    }

    void textFormsRoundTrip()
    {
        // Every integer from 0 through the last enumerator is cast, so each value in that range
        // must survive the trip to text and back.
        for (int i = 0; i <= int(HandleType::Edge); ++i)
            QVERIFY(handleTypeFromString(toString(HandleType(i))) == HandleType(i));
        for (int i = 0; i <= int(HandleCursor::Cell); ++i)
            QVERIFY(handleCursorFromString(toString(HandleCursor(i))) == HandleCursor(i));
        // Text that names no handle type gives an empty optional.
        QVERIFY(!handleTypeFromString(u"middle"));
    }
};

DUVUVED_TEST(EditHandleTest)
#include "tst_EditHandle.moc"
