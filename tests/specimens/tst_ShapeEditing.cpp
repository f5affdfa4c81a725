/*
 * Checks the shape editing helpers, each of which returns a ShapeEditResult whose success flag,
 * new coordinates and English error text the rows compare. Moves, circle and rectangle resizes,
 * vertex delete, insert and move on outlines, picking a run of freehand vertices inside a
 * rectangle, and splicing replacement points into such a run are covered. After any edit of an
 * outline, the centre x, y must be the plain mean of the remaining vertices. Several rows pin down
 * the order in which the shape, the handle and the index are validated, because that order decides
 * which error message comes back.
 */
#include "TestRegistry.h"

#include "GeometryFixtures.h"
#include "specimens/geometry/FreehandSegment.h"
#include "specimens/geometry/ShapeEditing.h"
#include "specimens/geometry/ShapePath.h"

#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

// Lets HandleType serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(duvuved::HandleType)

namespace {

using Points = QList<QPointF>;

// Takes the shape by value and returns the copy with its path replaced, so a row can start from a
// valid freehand stroke and then empty its path.
ShapeCoordinates withPath(ShapeCoordinates shape, const QString &path)
{
    shape.path = path;
    return shape;
}

} // namespace

class ShapeEditingTest : public QObject
{
    Q_OBJECT
private slots:
    void moves()
    {
        // moveShape offsets the centre by (dx, dy) and leaves width and height alone.
        const ShapeEditResult moved = moveShape(rectangle(10, 10, 20, 30), 5, -2);
        QVERIFY(moved.success);
        QCOMPARE(*moved.coordinates, rectangle(15, 8, 20, 30));
        // Even a default shape with no type moves successfully.
        QVERIFY(moveShape(ShapeCoordinates{}, 1, 1).success);

        // movePathShape translates every vertex and recomputes the centre: the 10 px square moved
        // by (1, 2) has its mean at (6, 7).
        const ShapeEditResult path = movePathShape(polygon(unitSquare(10)), 1, 2);
        QVERIFY(path.success);
        QCOMPARE(path.coordinates->path, QStringLiteral("M 1 2 L 11 2 L 11 12 L 1 12 Z"));
        QCOMPARE(QPointF(path.coordinates->x, path.coordinates->y), QPointF(6, 7));

        // Shapes without a path and path shapes with an empty path are rejected with the same
        // message.
        QCOMPARE(movePathShape(rectangle(0, 0, 5, 5), 1, 1).error,
                 QStringLiteral("Invalid polygon coordinates"));
        QCOMPARE(movePathShape(polygon({}), 1, 1).error,
                 QStringLiteral("Invalid polygon coordinates"));
    }

    // Each row gives the dragged handle position, the minimum radius, and either the expected
    // radius or the error.
    void resizesCircles_data()
    {
        QTest::addColumn<ShapeCoordinates>("shape");
        QTest::addColumn<HandleType>("handle");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<double>("minRadius");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QString>("error");
        const ShapeCoordinates ring = circle(0, 0, 10);
        // The new radius is the distance from the centre to the handle: (3, 4) is 5 from the
        // origin, equal to the minimum, and allowed.
        QTest::newRow("radius 5 is enough")
            << ring << HandleType::Radius << QPointF(3, 4) << 5.0 << 5.0 << "";
        // (4, 0) gives 4, below the minimum of 5.
        QTest::newRow("radius 4 is too small") << ring << HandleType::Radius << QPointF(4, 0) << 5.0
                                               << 0.0 << "Circle radius too small";
        QTest::newRow("smaller minimum")
            << ring << HandleType::Radius << QPointF(3, 0) << 1.0 << 3.0 << "";
        // Only the radius handle resizes a circle.
        QTest::newRow("centre handle") << ring << HandleType::Center << QPointF(30, 0) << 5.0 << 0.0
                                       << "Invalid resize handle for circle";
        QTest::newRow("not a circle")
            << rectangle(0, 0, 10, 10) << HandleType::Radius << QPointF(30, 0) << 5.0 << 0.0
            << "Invalid circle coordinates";
        // A circle with no radius fails the coordinate check before its handle is looked at.
        QTest::newRow("no radius, before the handle check")
            << circle(0, 0, std::nullopt) << HandleType::Center << QPointF(30, 0) << 5.0 << 0.0
            << "Invalid circle coordinates";
    }
    void resizesCircles()
    {
        QFETCH(ShapeCoordinates, shape);
        QFETCH(HandleType, handle);
        QFETCH(QPointF, point);
        QFETCH(double, minRadius);
        QFETCH(double, radius);
        QFETCH(QString, error);
        EditingOptions options;
        options.minCircleRadius = minRadius;
        const ShapeEditResult result = resizeCircle(shape, handle, point, options);
        QCOMPARE(result.success, error.isEmpty());
        QCOMPARE(result.error, error);
        if (result.success) {
            // Only the radius changes; the centre and the other fields stay as in the input.
            ShapeCoordinates expected = shape;
            expected.radius = radius;
            QCOMPARE(*result.coordinates, expected);
        }
    }

    // The rectangle spans 0..20 on both axes: centre (10, 10), 20 × 20.
    void resizesRectangles_data()
    {
        QTest::addColumn<HandleType>("handle");
        QTest::addColumn<QPointF>("movement");
        QTest::addColumn<QRectF>("result"); // x, y = new centre; width, height
        QTest::addColumn<QString>("error");
        // The right edge at 20 moves to -10, past the left edge at 0, so the sides swap: span -10
        // to 0, centre -5, width 10.
        QTest::newRow("right 30 left turns over the left side")
            << HandleType::Right << QPointF(-30, 0) << QRectF(-5, 10, 10, 20) << "";
        // The right edge at -5 leaves a width of 5; the rows below show 10 passing and 9 failing.
        QTest::newRow("right 25 left is too small")
            << HandleType::Right << QPointF(-25, 0) << QRectF() << "Rectangle size too small";
        // A side handle ignores movement along the other axis: the y of 99 changes nothing.
        QTest::newRow("right grows, left side stays")
            << HandleType::Right << QPointF(10, 99) << QRectF(15, 10, 30, 20) << "";
        // The left edge moves to -10: span -10 to 20, centre 5, width 30.
        QTest::newRow("left") << HandleType::Left << QPointF(-10, 5) << QRectF(5, 10, 30, 20) << "";
        QTest::newRow("top") << HandleType::Top << QPointF(7, -10) << QRectF(10, 5, 20, 30) << "";
        QTest::newRow("bottom") << HandleType::Bottom << QPointF(7, 10) << QRectF(10, 15, 20, 30)
                                << "";
        // The bottom at -10 passes the top at 0: span -10 to 0, centre -5, height 10.
        QTest::newRow("bottom 30 up turns over the top side")
            << HandleType::Bottom << QPointF(0, -30) << QRectF(10, -5, 20, 10) << "";
        QTest::newRow("bottom leaving 9 is too small")
            << HandleType::Bottom << QPointF(0, -11) << QRectF() << "Rectangle size too small";
        // The top-left corner moves to (5, 5): span 5 to 20 on both axes, centre 12.5, size 15.
        QTest::newRow("top-left") << HandleType::TopLeft << QPointF(5, 5)
                                  << QRectF(12.5, 12.5, 15, 15) << "";
        // The right edge goes to 25 and the top to -5: x spans 0 to 25 and y -5 to 20.
        QTest::newRow("top-right")
            << HandleType::TopRight << QPointF(5, -5) << QRectF(12.5, 7.5, 25, 25) << "";
        QTest::newRow("bottom-left")
            << HandleType::BottomLeft << QPointF(-5, 5) << QRectF(7.5, 12.5, 25, 25) << "";
        QTest::newRow("bottom-right")
            << HandleType::BottomRight << QPointF(10, 10) << QRectF(15, 15, 30, 30) << "";
        // A size of exactly 10 is allowed, so the minimum is inclusive.
        QTest::newRow("corner leaving exactly 10")
            << HandleType::BottomRight << QPointF(-10, -10) << QRectF(5, 5, 10, 10) << "";
        // Only side and corner handles resize a rectangle.
        QTest::newRow("centre handle") << HandleType::Center << QPointF(1, 1) << QRectF()
                                       << "Invalid resize handle for rectangle";
        QTest::newRow("vertex handle") << HandleType::Vertex << QPointF(1, 1) << QRectF()
                                       << "Invalid resize handle for rectangle";
    }
    void resizesRectangles()
    {
        QFETCH(HandleType, handle);
        QFETCH(QPointF, movement);
        QFETCH(QRectF, result);
        QFETCH(QString, error);
        // The press was not on the handle: only the movement since the press counts.
        const QPointF press(100, 100);
        // The handle ends at press + movement, so the edit must use the difference from the press
        // point, not the absolute position.
        const ShapeEditResult edit =
            resizeRectangle(rectangle(10, 10, 20, 20), handle, press + movement, press);
        QCOMPARE(edit.error, error);
        QCOMPARE(edit.success, error.isEmpty());
        if (edit.success)
            QCOMPARE(*edit.coordinates,
                     rectangle(result.x(), result.y(), result.width(), result.height()));
    }

    void rectangleChecksItsShapeFirst()
    {
        // A circle with the centre handle reports bad rectangle coordinates, not a bad handle, so
        // the shape is checked before the handle.
        QCOMPARE(resizeRectangle(circle(0, 0, 5), HandleType::Center, {}, {}).error,
                 QStringLiteral("Invalid rectangle coordinates"));
        // A zero height fails the same shape check.
        QCOMPARE(resizeRectangle(rectangle(0, 0, 10, 0), HandleType::Right, {}, {}).error,
                 QStringLiteral("Invalid rectangle coordinates"));
    }

    void editsVertices_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<ShapeCoordinates>("shape");
        QTest::addColumn<qsizetype>("index");
        QTest::addColumn<Points>("vertices"); // empty on failure
        QTest::addColumn<QString>("error");
        const ShapeCoordinates square = polygon(unitSquare(10));
        const ShapeCoordinates triangle = polygon({{0, 0}, {10, 0}, {10, 10}});
        const ShapeCoordinates rect = rectangle(0, 0, 10, 10);
        const QString badIndex = QStringLiteral("Invalid vertex index");

        // Deleting from a triangle would leave 2 vertices, under the minimum of 3.
        QTest::newRow("delete on a triangle fails")
            << "delete" << triangle << qsizetype(0) << Points{}
            << "Polygon must have at least 3 vertices";
        // Deleting vertex 1 of the square keeps the other three in order.
        QTest::newRow("delete on a square leaves a triangle")
            << "delete" << square << qsizetype(1) << Points{{0, 0}, {10, 10}, {0, 10}} << "";
        QTest::newRow("delete on freehand") << "delete" << freehand(unitSquare(10)) << qsizetype(0)
                                            << Points{{10, 0}, {10, 10}, {0, 10}} << "";
        // On the triangle, index 5 reports a bad index rather than the 3-vertex minimum, so the
        // index is checked first.
        QTest::newRow("delete: index before count")
            << "delete" << triangle << qsizetype(5) << Points{} << badIndex;
        QTest::newRow("delete: negative index")
            << "delete" << square << qsizetype(-1) << Points{} << badIndex;
        // Delete and insert name both polygon and freehand in their shape error; move names only
        // polygon.
        QTest::newRow("delete on a rectangle") << "delete" << rect << qsizetype(0) << Points{}
                                               << "Invalid polygon/freehand coordinates";
        // insertVertex puts the point after the vertex at index, so index 3 on a square appends
        // it.
        QTest::newRow("insert after the last vertex")
            << "insert" << square << qsizetype(3)
            << Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 12}} << "";
        QTest::newRow("insert after the first vertex")
            << "insert" << square << qsizetype(0)
            << Points{{0, 0}, {5, 12}, {10, 0}, {10, 10}, {0, 10}} << "";
        // Index 4 equals the vertex count and is rejected.
        QTest::newRow("insert: index past the end")
            << "insert" << square << qsizetype(4) << Points{} << badIndex;
        QTest::newRow("insert on a rectangle") << "insert" << rect << qsizetype(0) << Points{}
                                               << "Invalid polygon/freehand coordinates";
        // moveVertex replaces the vertex at index 2 with (5, 12).
        QTest::newRow("move a vertex")
            << "move" << square << qsizetype(2) << Points{{0, 0}, {10, 0}, {5, 12}, {0, 10}} << "";
        QTest::newRow("move: index past the end")
            << "move" << square << qsizetype(4) << Points{} << badIndex;
        QTest::newRow("move on a rectangle")
            << "move" << rect << qsizetype(0) << Points{} << "Invalid polygon coordinates";
        // A polygon with an empty path fails the same check as a rectangle.
        QTest::newRow("move on a polygon without path")
            << "move" << polygon({}) << qsizetype(0) << Points{} << "Invalid polygon coordinates";
    }
    void editsVertices()
    {
        QFETCH(QString, operation);
        QFETCH(ShapeCoordinates, shape);
        QFETCH(qsizetype, index);
        QFETCH(Points, vertices);
        QFETCH(QString, error);
        // The same point is both the inserted vertex and the moved vertex's target.
        const QPointF point(5, 12);
        // Any operation other than delete or insert runs moveVertex.
        const ShapeEditResult result = operation == u"delete"   ? deleteVertex(shape, index)
                                       : operation == u"insert" ? insertVertex(shape, index, point)
                                                                : moveVertex(shape, index, point);
        QCOMPARE(result.error, error);
        QCOMPARE(result.success, error.isEmpty());
        if (!result.success)
            return;
        // An edit keeps the shape type, so a freehand stays freehand.
        QCOMPARE(result.coordinates->shapeType, shape.shapeType);
        QCOMPARE(parsePath(result.coordinates->path), vertices);
        // The centre is the plain mean of the remaining vertices.
        QCOMPARE(QPointF(result.coordinates->x, result.coordinates->y), meanPoint(vertices));
    }

    // Each row gives opposite corners of a selection over the fixed stroke below and the expected
    // first and last vertex index inside it.
    void findsSegments_data()
    {
        QTest::addColumn<QPointF>("corner");
        QTest::addColumn<QPointF>("opposite");
        QTest::addColumn<qsizetype>("start"); // -1: none
        QTest::addColumn<qsizetype>("end");
        // Corners (5, -5) and (35, 5) hold vertices 1 and 3; vertex 2 at (20, 50) is outside but
        // lies between them, so the run still covers it.
        QTest::newRow("run includes a vertex outside")
            << QPointF(5, -5) << QPointF(35, 5) << qsizetype(1) << qsizetype(3);
        QTest::newRow("corners in either order")
            << QPointF(35, 5) << QPointF(5, -5) << qsizetype(1) << qsizetype(3);
        // A zero-height rectangle along y = 0 still catches the vertices on its edges at x 10 and
        // 30.
        QTest::newRow("edges included")
            << QPointF(10, 0) << QPointF(30, 0) << qsizetype(1) << qsizetype(3);
        // Only vertex 4 at (40, 0) is inside, and a single vertex gives no run.
        QTest::newRow("one vertex inside gives none")
            << QPointF(35, -5) << QPointF(45, 5) << qsizetype(-1) << qsizetype(-1);
        QTest::newRow("no vertex inside")
            << QPointF(100, 100) << QPointF(200, 200) << qsizetype(-1) << qsizetype(-1);
        QTest::newRow("everything")
            << QPointF(-1, -1) << QPointF(100, 100) << qsizetype(0) << qsizetype(5);
    }
    void findsSegments()
    {
        QFETCH(QPointF, corner);
        QFETCH(QPointF, opposite);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, end);
        // Vertices 2 and 5 rise to y = 50; the rest lie on y = 0.
        const Points stroke{{0, 0}, {10, 0}, {20, 50}, {30, 0}, {40, 0}, {50, 50}};
        const auto run = findSegmentInRect(stroke, corner, opposite);
        if (start < 0)
            QCOMPARE(run, std::nullopt);
        else
            QCOMPARE(run, (std::optional<VertexRun>(VertexRun{start, end})));
    }

    void splicesSegments()
    {
        const Points abcde{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
        // spliceSegment replaces the inclusive run start to end: vertices 1 to 3 go, 0 and 4 stay,
        // and the new points fill the gap in their given order.
        QCOMPARE(spliceSegment(abcde, 1, 3, {{9, 9}, {8, 8}}),
                 (Points{{0, 0}, {9, 9}, {8, 8}, {4, 0}}));
        // Replacing the whole list by nothing leaves it empty.
        QCOMPARE(spliceSegment(abcde, 0, 4, {}), Points{});
        // A start equal to the end replaces one vertex.
        QCOMPARE(spliceSegment(abcde, 2, 2, {{7, 7}}),
                 (Points{{0, 0}, {1, 0}, {7, 7}, {3, 0}, {4, 0}}));
        // Indices beyond the list are held to it.
        QCOMPARE(spliceSegment(abcde, -2, 10, {{7, 7}}), (Points{{7, 7}}));
        // A start above the end is no run at all, and the list comes back unchanged.
        QCOMPARE(spliceSegment(abcde, 3, 1, {}), abcde);
    }

    void replacesFreehandSegments_data()
    {
        QTest::addColumn<ShapeCoordinates>("shape");
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("end");
        QTest::addColumn<Points>("newPoints");
        QTest::addColumn<Points>("vertices");
        QTest::addColumn<QString>("error");
        const ShapeCoordinates stroke = freehand({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
        // The new points keep their given order even though they run right to left.
        QTest::newRow("middle run replaced in drawing order")
            << stroke << qsizetype(1) << qsizetype(3) << Points{{25, 5}, {15, 5}}
            << Points{{0, 0}, {25, 5}, {15, 5}, {40, 0}} << "";
        QTest::newRow("a single vertex")
            << stroke << qsizetype(2) << qsizetype(2) << Points{{20, 9}}
            << Points{{0, 0}, {10, 0}, {20, 9}, {30, 0}, {40, 0}} << "";
        // Replacing vertices 0 to 3 by nothing would leave only (40, 0).
        QTest::newRow("too short") << stroke << qsizetype(0) << qsizetype(3) << Points{} << Points{}
                                   << "Resulting path too short";
        // spliceSegment clamps indices and ignores a start above the end, but
        // replaceFreehandSegment rejects both.
        QTest::newRow("start above end") << stroke << qsizetype(3) << qsizetype(1) << Points{}
                                         << Points{} << "Invalid segment indices";
        QTest::newRow("end past the last vertex")
            << stroke << qsizetype(1) << qsizetype(5) << Points{} << Points{}
            << "Invalid segment indices";
        QTest::newRow("negative start") << stroke << qsizetype(-1) << qsizetype(2) << Points{}
                                        << Points{} << "Invalid segment indices";
        // Only freehand shapes are accepted; a polygon is refused.
        QTest::newRow("polygon") << polygon(unitSquare(10)) << qsizetype(0) << qsizetype(1)
                                 << Points{} << Points{} << "Invalid freehand coordinates";
        QTest::newRow("freehand without path")
            << withPath(stroke, QString()) << qsizetype(0) << qsizetype(1) << Points{} << Points{}
            << "Invalid freehand coordinates";
    }
    void replacesFreehandSegments()
    {
        QFETCH(ShapeCoordinates, shape);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, end);
        QFETCH(Points, newPoints);
        QFETCH(Points, vertices);
        QFETCH(QString, error);
        const ShapeEditResult result = replaceFreehandSegment(shape, start, end, newPoints);
        QCOMPARE(result.error, error);
        QCOMPARE(result.success, error.isEmpty());
        if (!result.success)
            return;
        QCOMPARE(parsePath(result.coordinates->path), vertices);
        // For the first row the mean of (0, 0), (25, 5), (15, 5) and (40, 0) is (20, 2.5).
        QCOMPARE(QPointF(result.coordinates->x, result.coordinates->y), meanPoint(vertices));
    }
};

// The moc output included next is needed because the Q_OBJECT class is declared in this .cpp file.
DUVUVED_TEST(ShapeEditingTest)
#include "tst_ShapeEditing.moc"
