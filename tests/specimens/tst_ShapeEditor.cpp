#include "TestRegistry.h"

#include "ColorNear.h"

#include "specimens/editing/EditMode.h"

#include "FloraLayerRig.h"

#include "specimens/geometry/SelfCrossing.h"
#include "specimens/geometry/ShapeArea.h"
#include "specimens/geometry/ShapePath.h"

#include <QCursor>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// A freehand square sampled every `step` units, clockwise from its top-left corner.
QList<QPointF> sampledSquare(double left, double top, double side, double step)
{
    QList<QPointF> points;
    const int n = int(side / step);
    for (int i = 0; i < n; ++i)
        points.append({left + i * step, top});
    for (int i = 0; i < n; ++i)
        points.append({left + side, top + i * step});
    for (int i = 0; i < n; ++i)
        points.append({left + side - i * step, top + side});
    for (int i = 0; i < n; ++i)
        points.append({left, top + side - i * step});
    return points;
}

const ShapeCoordinates &lastShape(const FloraLayerRig &rig)
{
    return *lastFlora(rig).shape();
}

qsizetype steps(const FloraLayerRig &rig)
{
    return rig.store.history(SpecimenType::Flora).position();
}

// Draws one outline with the tool (a circle from its centre to a point of its edge, a rectangle
// corner to corner, a polygon vertex by vertex closed by Enter, a freehand stroke through the
// points) and opens it with a double click on its centre point.
bool drawAndOpen(FloraLayerRig &rig, DrawingTool tool, const QList<QPointF> &points)
{
    rig.readyToDraw(tool);
    switch (tool) {
    case DrawingTool::Circle:
    case DrawingTool::Rectangle:
        rig.drag(points.first(), {points.last()});
        break;
    case DrawingTool::Polygon:
        for (const QPointF &point : points)
            rig.click(point);
        rig.key(Qt::Key_Return);
        break;
    case DrawingTool::Freehand:
        rig.drag(points.first(), points.mid(1));
        break;
    }
    if (rig.store.specimenCount(SpecimenType::Flora) != 1)
        return false;
    const ShapeCoordinates &shape = lastShape(rig);
    rig.doubleClick({shape.x, shape.y});
    return rig.editing().isEditing() && rig.editing().editingSpecimen()->id == lastFlora(rig).id;
}

bool nearPoint(QPointF a, QPointF b, double tolerance = 1e-9)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// The handle on the top side of an open rectangle, in widget pixels: across it, and how far
// above its centre the pointer still grabs it.
struct HandleOnScreen
{
    int disc = 0;
    int grabReach = 0;
};

HandleOnScreen handleOnScreen(const ScreenView &view)
{
    FloraLayerRig rig(view);
    const QSizeF sight = photoInSight(rig.canvas->pixelSize(), view.zoom);
    const QPointF unit(sight.width(), sight.height());
    const auto point = [&unit](double x, double y) { return QPointF(x * unit.x(), y * unit.y()); };
    HandleOnScreen handle;
    if (!drawAndOpen(rig, DrawingTool::Rectangle, {point(0.2, 0.2), point(0.6, 0.6)}))
        return handle;
    const QImage frame = rig.frame();
    const QPoint top = rig.at(point(0.4, 0.2));
    const QColor fill = frame.pixelColor(rig.at(point(0.3, 0.3)));
    handle.disc = inkRun(frame, top, {0, 1}, [&fill](const QColor &c) {
        return !near(c, FloraLayerRig::kPhoto, 30) && !near(c, fill, 30);
    });
    for (int reach = 1; reach < 30; ++reach) {
        rig.move(rig.canvasAt(top - QPoint(0, reach)), false);
        if (rig.canvas->cursor().shape() != Qt::SizeVerCursor)
            break;
        handle.grabReach = reach;
    }
    return handle;
}

} // namespace

// Shape editing on a real canvas over a real store: a double click opens an outline, the mouse
// and the keys edit it, and every change reaches the store measured again, as one undo step.
// 632.4 px for 31.62 cm: 20 canvas units per centimetre.
class ShapeEditorTest : public QObject
{
    Q_OBJECT
private slots:
    void doubleClickOpensAndSingleClickNoLongerRemoves()
    {
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Circle, {{300, 300}, {350, 300}}));
        QVERIFY(rig.flora()->capturesMouseEvents());
        // A click inside the open circle, away from the handles, removes nothing.
        rig.click({320, 320});
        QTest::qWait(ClickDetection::kDoubleClickDelay + 100);
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        QVERIFY(rig.editing().isEditing());
    }

    // Handles are dragged with moves; the shape keeps its minimum sizes, a rectangle dragged
    // past its opposite side turns over it. Expected: x, y, then radius or width and height.
    void resizeKeepsTheMinimums_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QList<QPointF>>("drawn");
        QTest::addColumn<QList<QPointF>>("drag"); // the press on a handle, then the moves
        QTest::addColumn<QList<double>>("expected");
        const QList<QPointF> circle{{300, 300}, {350, 300}};
        const QList<QPointF> rectangle{{200, 200}, {300, 300}};
        QTest::newRow("circle radius kept at 5 or more")
            << int(DrawingTool::Circle) << circle
            << QList<QPointF>{{350, 300}, {320, 300}, {306, 300}, {304, 300}, {302, 300}}
            << QList<double>{300, 300, 6};
        QTest::newRow("rectangle side kept at 10 or more")
            << int(DrawingTool::Rectangle) << rectangle
            << QList<QPointF>{{300, 250}, {215, 250}, {209, 250}}
            << QList<double>{207.5, 250, 15, 100};
        QTest::newRow("rectangle corner: a side of 9 keeps the last")
            << int(DrawingTool::Rectangle) << rectangle
            << QList<QPointF>{{300, 300}, {215, 280}, {209, 280}}
            << QList<double>{207.5, 240, 15, 80};
        QTest::newRow("rectangle turned over its left side")
            << int(DrawingTool::Rectangle) << rectangle
            << QList<QPointF>{{300, 250}, {250, 250}, {185, 250}}
            << QList<double>{192.5, 250, 15, 100};
        QTest::newRow("rectangle top side dragged up")
            << int(DrawingTool::Rectangle) << rectangle << QList<QPointF>{{250, 200}, {250, 150}}
            << QList<double>{250, 225, 100, 150};
    }
    void resizeKeepsTheMinimums()
    {
        QFETCH(int, tool);
        QFETCH(QList<QPointF>, drawn);
        QFETCH(QList<QPointF>, drag);
        QFETCH(QList<double>, expected);
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool(tool), drawn));
        const qsizetype before = steps(rig);
        rig.drag(drag.first(), drag.mid(1));
        const ShapeCoordinates &shape = lastShape(rig);
        QCOMPARE(shape.x, expected.at(0));
        QCOMPARE(shape.y, expected.at(1));
        double areaPx = 0;
        if (DrawingTool(tool) == DrawingTool::Circle) {
            QCOMPARE(*shape.radius, expected.at(2));
            areaPx = std::numbers::pi * expected.at(2) * expected.at(2);
        } else {
            QCOMPARE(*shape.width, expected.at(2));
            QCOMPARE(*shape.height, expected.at(3));
            areaPx = expected.at(2) * expected.at(3);
        }
        QVERIFY2(qAbs(*lastFlora(rig).area - areaPx / 400) < 1e-6,
                 qPrintable(QString::number(*lastFlora(rig).area)));
        QCOMPARE(steps(rig), before + 1);
        QVERIFY(rig.editing().isEditing());
        QVERIFY(!rig.editing().isDragging());
        QVERIFY(!rig.editing().previewCoordinates());
    }

    void shiftClickDeletesAVertex_data()
    {
        QTest::addColumn<QList<QPointF>>("polygon");
        QTest::addColumn<QList<QPointF>>("left");
        QTest::addColumn<int>("newSteps");
        const QList<QPointF> triangle{{100, 100}, {300, 100}, {200, 300}};
        QTest::newRow("triangle keeps its three") << triangle << triangle << 0;
        QTest::newRow("square becomes a triangle")
            << square(100, 100, 200) << QList<QPointF>{{100, 100}, {300, 300}, {100, 300}} << 1;
    }
    void shiftClickDeletesAVertex()
    {
        QFETCH(QList<QPointF>, polygon);
        QFETCH(QList<QPointF>, left);
        QFETCH(int, newSteps);
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Polygon, polygon));
        const qsizetype before = steps(rig);
        rig.click({300, 100}, Qt::ShiftModifier);
        QCOMPARE(parsePath(lastShape(rig).path), left);
        QVERIFY(nearPoint(QPointF(lastShape(rig).x, lastShape(rig).y), meanPoint(left)));
        QCOMPARE(steps(rig), before + newSteps);
        QVERIFY(rig.editing().isEditing());
    }

    void edgeHandlesInsertOnPolygonsOnly_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QList<QPointF>>("after");
        QTest::addColumn<bool>("stillEditing");
        QTest::newRow("polygon: the pressed point after the edge's first vertex")
            << int(DrawingTool::Polygon)
            << QList<QPointF>{{100, 100}, {202, 102}, {300, 100}, {300, 300}, {100, 300}} << true;
        QTest::newRow("freehand: no edge handle, the press ends the edit")
            << int(DrawingTool::Freehand) << square(100, 100, 200) << false;
    }
    void edgeHandlesInsertOnPolygonsOnly()
    {
        QFETCH(int, tool);
        QFETCH(QList<QPointF>, after);
        QFETCH(bool, stillEditing);
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool(tool), square(100, 100, 200)));
        const qsizetype before = steps(rig);
        // 2.8 units from the top edge's midpoint: within its handle of 5.6.
        rig.click({202, 102});
        QCOMPARE(parsePath(lastShape(rig).path), after);
        QCOMPARE(steps(rig), before + (stillEditing ? 1 : 0));
        QCOMPARE(rig.editing().isEditing(), stillEditing);
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
    }

    // A freehand square of 40 samples 20 apart: the top edge holds vertices 0 to 10.
    void segmentSelection_data()
    {
        QTest::addColumn<int>("modifier");
        QTest::addColumn<QRectF>("rectangle");
        QTest::addColumn<int>("start"); // -1: nothing selected
        QTest::addColumn<int>("end");
        const QRectF run(QPointF(150, 90), QPointF(250, 110));
        const QRectF one(QPointF(193, 90), QPointF(207, 110));
        QTest::newRow("Alt over a run") << int(Qt::AltModifier) << run << 3 << 7;
        QTest::newRow("Ctrl over a run") << int(Qt::ControlModifier) << run << 3 << 7;
        QTest::newRow("Alt over a single vertex") << int(Qt::AltModifier) << one << -1 << -1;
        QTest::newRow("Ctrl over a single vertex") << int(Qt::ControlModifier) << one << -1 << -1;
    }
    void segmentSelection()
    {
        QFETCH(int, modifier);
        QFETCH(QRectF, rectangle);
        QFETCH(int, start);
        QFETCH(int, end);
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Freehand, sampledSquare(100, 100, 200, 20)));
        QCOMPARE(parsePath(lastShape(rig).path).size(), 40);
        const auto modifiers = Qt::KeyboardModifiers(modifier);
        rig.press(rectangle.topLeft(), modifiers);
        rig.move(rectangle.center(), true, modifiers);
        QCOMPARE(rig.editing().editMode(), EditMode::SegmentSelect);
        QVERIFY(rig.editing().isSelectingSegment());
        rig.move(rectangle.bottomRight(), true, modifiers);
        rig.release(rectangle.bottomRight(), modifiers);
        QVERIFY(!rig.editing().isSelectingSegment());
        QVERIFY(!rig.editing().isDragging());
        if (start < 0) {
            QCOMPARE(rig.editing().editMode(), EditMode::None);
            QVERIFY(!rig.editing().segmentSelection());
        } else {
            QCOMPARE(rig.editing().editMode(), EditMode::SegmentRedraw);
            QCOMPARE(rig.editing().segmentSelection()->startIndex, start);
            QCOMPARE(rig.editing().segmentSelection()->endIndex, end);
            // No handles while a segment is redrawn.
            QVERIFY(rig.editing().getHandles(1.0).isEmpty());
        }
        QVERIFY(rig.editing().isEditing());
    }

    // Vertices 3 to 7 of the top edge (x 160 to 240) replaced by a bump drawn above it.
    void segmentReplacedInDrawingOrder_data()
    {
        QTest::addColumn<QList<QPointF>>("stroke");
        QTest::addColumn<bool>("crosses");
        const QList<QPointF> along{{160, 60}, {180, 50}, {200, 40}, {220, 50}, {240, 60}};
        QList<QPointF> against = along;
        std::reverse(against.begin(), against.end());
        QTest::newRow("along the outline") << along << false;
        QTest::newRow("against the outline") << against << true;
    }
    void segmentReplacedInDrawingOrder()
    {
        QFETCH(QList<QPointF>, stroke);
        QFETCH(bool, crosses);
        FloraLayerRig rig;
        const QList<QPointF> samples = sampledSquare(100, 100, 200, 20);
        QVERIFY(drawAndOpen(rig, DrawingTool::Freehand, samples));
        rig.drag({150, 90}, {{250, 110}}, Qt::ControlModifier);
        QCOMPARE(rig.editing().editMode(), EditMode::SegmentRedraw);
        // A first stroke is thrown away by the next press.
        rig.drag({150, 150}, {{170, 150}, {190, 150}});
        rig.drag(stroke.first(), stroke.mid(1));
        QCOMPARE(*rig.editing().segmentRedrawPath(), stroke);
        const qsizetype before = steps(rig);
        rig.key(Qt::Key_Return);
        const QList<QPointF> expected = samples.mid(0, 3) + stroke + samples.mid(8);
        QCOMPARE(parsePath(lastShape(rig).path), expected);
        QCOMPARE(steps(rig), before + 1);
        QCOMPARE(findSelfCrossing(expected).has_value(), crosses);
        ScaleCalibration calibration = rig.store.scaleCalibration();
        QVERIFY(qAbs(*lastFlora(rig).area - calculatePolygonArea(calibration, expected)) < 1e-9);
        // The edit stays open, back to its handles.
        QVERIFY(rig.editing().isEditing());
        QCOMPARE(rig.editing().editMode(), EditMode::None);
        QVERIFY(!rig.editing().segmentSelection());
        QCOMPARE(rig.editing().getHandles(1.0).size(), expected.size() + 1);
        // Escape now writes back the shape as the replacement left it: no further step.
        rig.key(Qt::Key_Escape);
        QCOMPARE(parsePath(lastShape(rig).path), expected);
        QCOMPARE(steps(rig), before + 1);
    }

    void enterAndEscape_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("newSteps");
        QTest::addColumn<QPointF>("centre");
        QTest::newRow("Enter without a change")
            << false << int(Qt::Key_Return) << 0 << QPointF(250, 250);
        QTest::newRow("Escape without a change")
            << false << int(Qt::Key_Escape) << 0 << QPointF(250, 250);
        QTest::newRow("Enter after a move")
            << true << int(Qt::Key_Return) << 1 << QPointF(290, 270);
        QTest::newRow("Escape after a move puts it back")
            << true << int(Qt::Key_Escape) << 2 << QPointF(250, 250);
    }
    void enterAndEscape()
    {
        QFETCH(bool, move);
        QFETCH(int, key);
        QFETCH(int, newSteps);
        QFETCH(QPointF, centre);
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Rectangle, {{200, 200}, {300, 300}}));
        const qsizetype before = steps(rig);
        if (move)
            rig.drag({250, 250}, {{270, 260}, {290, 270}});
        rig.key(Qt::Key(key));
        QVERIFY(!rig.editing().isEditing());
        QCOMPARE(QPointF(lastShape(rig).x, lastShape(rig).y), centre);
        QCOMPARE(*lastShape(rig).width, 100.0);
        QCOMPARE(steps(rig), before + newSteps);
    }

    // The recorded outline is drawn where the edit left it, the other outlines as they were.
    void outlineDrawnWhereTheEditLeftIt()
    {
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Rectangle, {{200, 200}, {300, 300}}));
        rig.store.setDrawingTool(DrawingTool::Circle);
        rig.key(Qt::Key_Return);
        rig.drag({550, 450}, {{600, 450}});
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 2);
        rig.doubleClick({250, 250});
        rig.drag({250, 250}, {{320, 250}, {400, 250}});
        rig.key(Qt::Key_Return);
        rig.move({700, 100}, false);
        const QImage frame = rig.frame();
        const QColor photo = FloraLayerRig::kPhoto;
        QVERIFY(frame.pixelColor(rig.at({420, 230})) != photo);
        QCOMPARE(frame.pixelColor(rig.at({220, 230})), photo);
        QVERIFY(frame.pixelColor(rig.at({560, 470})) != photo);
    }

    void undoWhileOpenMovesTheHandlesBack()
    {
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Circle, {{300, 300}, {350, 300}}));
        rig.drag({300, 300}, {{350, 300}, {400, 300}});
        QCOMPARE(lastShape(rig).x, 400.0);
        QCOMPARE(rig.editing().getHandles(1.0).at(1).position, QPointF(450, 300));
        rig.store.undo();
        QCOMPARE(lastShape(rig).x, 300.0);
        QVERIFY(rig.editing().isEditing());
        QCOMPARE(rig.editing().getHandles(1.0).at(1).position, QPointF(350, 300));
        // The radius handle is grabbed where it now is.
        rig.drag({350, 300}, {{360, 300}, {370, 300}});
        QCOMPARE(QPointF(lastShape(rig).x, lastShape(rig).y), QPointF(300, 300));
        QCOMPARE(*lastShape(rig).radius, 70.0);
        // Escape takes back that drag only.
        rig.key(Qt::Key_Escape);
        QCOMPARE(*lastShape(rig).radius, 50.0);
        QCOMPARE(lastShape(rig).x, 300.0);
    }

    // Away from the handles: inside a circle the edit stays open; a polygon has no inside, so
    // the press ends the edit and goes on to the flora layer, as a click on the polygon near
    // its centre point.
    void pressAwayFromTheHandles_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QList<QPointF>>("drawn");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<bool>("stillEditing");
        QTest::addColumn<bool>("clickOnIt");
        QTest::newRow("polygon, 12 from its centre")
            << int(DrawingTool::Polygon) << square(100, 100, 200) << QPointF(212, 200) << false
            << true;
        QTest::newRow("polygon, far inside") << int(DrawingTool::Polygon) << square(100, 100, 200)
                                             << QPointF(130, 140) << false << false;
        QTest::newRow("circle, inside")
            << int(DrawingTool::Circle) << QList<QPointF>{{300, 300}, {350, 300}}
            << QPointF(320, 320) << true << true;
        QTest::newRow("circle, outside")
            << int(DrawingTool::Circle) << QList<QPointF>{{300, 300}, {350, 300}}
            << QPointF(420, 300) << false << false;
    }
    void pressAwayFromTheHandles()
    {
        QFETCH(int, tool);
        QFETCH(QList<QPointF>, drawn);
        QFETCH(QPointF, press);
        QFETCH(bool, stillEditing);
        QFETCH(bool, clickOnIt);
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool(tool), drawn));
        QTest::qWait(ClickDetection::kDoubleClickDelay + 50);
        rig.press(press);
        QCOMPARE(rig.editing().isEditing(), stillEditing);
        QCOMPARE(rig.flora()->gesture().clicks.pendingId(),
                 clickOnIt ? lastFlora(rig).id : QString());
        rig.release(press);
    }

    // An open outline's handles read the same size in widget pixels, and grab the pointer as
    // far from their centre, whatever the window the photo was opened in, the window it is
    // shown in and the zoom.
    void handlesKeepTheirSizeOnScreen_data() { addScreenViewRows(); }
    void handlesKeepTheirSizeOnScreen()
    {
        QFETCH(ScreenView, view);
        const HandleOnScreen reference = handleOnScreen({});
        // A disc of radius 4 with a ring 2 wide, grabbed within 8.
        QVERIFY2(sameOnScreen(reference.disc, 10), qPrintable(QString::number(reference.disc)));
        QCOMPARE(reference.grabReach, 8);
        const HandleOnScreen shown = handleOnScreen(view);
        QVERIFY2(sameOnScreen(shown.disc, reference.disc),
                 qPrintable(QStringLiteral("%1 against %2").arg(shown.disc).arg(reference.disc)));
        QVERIFY2(
            sameOnScreen(shown.grabReach, reference.grabReach),
            qPrintable(
                QStringLiteral("%1 against %2").arg(shown.grabReach).arg(reference.grabReach)));
    }

    // At zoom 2 handles are 4 units large: the centre disc has a radius of 2 (4 pixels) and is
    // hit within 4.
    void centreHandleAtZoomTwo()
    {
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Rectangle, {{150, 100}, {250, 200}}));
        rig.zoom.setZoomLevel(2.0);
        QVERIFY(rig.editing().isEditing());
        const QList<EditHandle> handles = rig.editing().getHandles(2.0);
        QCOMPARE(handles.first().size, 4.0);
        const QImage frame = rig.frame();
        QCOMPARE(frame.pixelColor(rig.at({200, 150})), QColor(0x4C, 0xAF, 0x50));
        QVERIFY(frame.pixelColor(rig.at({203, 150})) != QColor(0x4C, 0xAF, 0x50));
        rig.press({203.5, 150});
        QCOMPARE(rig.editing().editMode(), EditMode::Move);
        rig.release({203.5, 150});
        rig.press({204.5, 150});
        QCOMPARE(rig.editing().editMode(), EditMode::None);
        QVERIFY(!rig.editing().isDragging());
        rig.release({204.5, 150});
    }

    // The edit lives in the feed's gesture: a zoom or pan in the middle of a vertex drag
    // rebuilds the layer, and the drag goes on in the new view.
    void vertexDragGoesOnAcrossAZoomAndPan()
    {
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Polygon, square(100, 100, 200)));
        const qsizetype before = steps(rig);
        rig.press({300, 100});
        rig.move({310, 90});
        QVERIFY(rig.editing().activeVertexIndex() == qsizetype(1));
        rig.zoom.setZoomLevel(1.5);
        rig.zoom.setPanOffset({-100, -20});
        rig.move({320, 80});
        QVERIFY(rig.editing().isDragging());
        rig.release({320, 80});
        QCOMPARE(parsePath(lastShape(rig).path),
                 (QList<QPointF>{{100, 100}, {320, 80}, {300, 300}, {100, 300}}));
        QCOMPARE(steps(rig), before + 1);
        QCOMPARE(rig.editing().getHandles(1.5).first().size, 8.0 / 1.5);
    }

    // Far out at zoom 0.1, a radius drag to the window's corner and on out of the canvas: the
    // leaving ends the drag and records a finite, larger circle.
    void dragLeavingTheCanvasCommitsAFiniteShape()
    {
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Circle, {{300, 300}, {350, 300}}));
        rig.zoom.setZoomLevel(0.1);
        rig.zoom.setPanOffset({0, 0});
        const qsizetype before = steps(rig);
        // Handles are 80 units large here: the radius handle is grabbed beyond the centre's.
        rig.press({400, 300});
        QVERIFY(rig.editing().resizeHandle() == HandleType::Radius);
        const QPoint corner(rig.canvas->width() - 1, rig.canvas->height() - 1);
        const auto moveTo = [&rig](QPoint local) {
            QMouseEvent event(QEvent::MouseMove, QPointF(local), rig.canvas->mapToGlobal(local),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(rig.canvas, &event);
        };
        moveTo(corner);
        moveTo(corner + QPoint(200, 200));
        QVERIFY(!rig.editing().isDragging());
        QTest::mouseRelease(rig.canvas, Qt::LeftButton, {}, corner + QPoint(200, 200));
        const ShapeCoordinates &shape = lastShape(rig);
        QVERIFY(std::isfinite(*shape.radius) && *shape.radius > 5000);
        QCOMPARE(QPointF(shape.x, shape.y), QPointF(300, 300));
        QVERIFY(std::isfinite(*lastFlora(rig).area));
        QCOMPARE(steps(rig), before + 1);
        QVERIFY(rig.editing().isEditing());
    }

    // A long outline's handles and dashed outline are kept as pixels: a vertex drag draws them
    // afresh once, at the press, and then paints only the dragged vertex over them; a drag of
    // the whole outline shows them moved.
    void vertexDragPaintsOverKeptPixels()
    {
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Freehand, sampledSquare(100, 100, 200, 20)));
        const QColor vertex(0xFF, 0x57, 0x22);
        const QColor active(0xE9, 0x1E, 0x63);
        // The dashed outline runs over the handles' middles: a handle is told by its fill
        // within 3 pixels of its place.
        const auto shows = [&rig](const QImage &frame, QPointF at, const QColor &color) {
            const QPoint centre = rig.at(at);
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (frame.pixelColor(centre + QPoint(dx, dy)) == color)
                        return true;
            return false;
        };
        QVERIFY(shows(rig.frame(), {300, 200}, vertex));
        const int idle = rig.editing().painter().fullRenders();
        rig.press({300, 200});
        rig.frame();
        QCOMPARE(rig.editing().painter().fullRenders(), idle + 1);
        for (int i = 1; i <= 4; ++i) {
            rig.move({300.0 + 20 * i, 200});
            const QImage frame = rig.frame();
            QVERIFY(shows(frame, {300.0 + 20 * i, 200}, active));
            QVERIFY(!shows(frame, {300, 200}, vertex));
            QVERIFY(shows(frame, {300, 180}, vertex));
        }
        QCOMPARE(rig.editing().painter().fullRenders(), idle + 1);
        rig.release({380, 200});
        const QImage after = rig.frame();
        QVERIFY(shows(after, {380, 200}, vertex));
        QVERIFY(!shows(after, {380, 200}, active));
        QCOMPARE(rig.editing().painter().fullRenders(), idle + 2);

        // Dragged by its centre, the whole outline shows the kept pixels moved.
        const ShapeCoordinates opened = *rig.editing().editingSpecimen()->shape();
        rig.press({opened.x, opened.y});
        rig.move({opened.x + 5, opened.y + 5});
        rig.move({opened.x, opened.y + 10});
        const QImage moved = rig.frame();
        QVERIFY(shows(moved, {300, 190}, vertex));
        QVERIFY(!shows(moved, {300, 180}, vertex));
        QCOMPARE(rig.editing().painter().fullRenders(), idle + 2);
        rig.release({opened.x, opened.y + 10});
        QCOMPARE(parsePath(lastShape(rig).path).at(14), QPointF(300, 190));
    }

    void pointerShapeFollowsTheHandles_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("cursor");
        QTest::newRow("top-left corner") << QPointF(200, 200) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right corner") << QPointF(300, 200) << int(Qt::SizeBDiagCursor);
        QTest::newRow("top side") << QPointF(250, 200) << int(Qt::SizeVerCursor);
        QTest::newRow("left side") << QPointF(200, 250) << int(Qt::SizeHorCursor);
        QTest::newRow("centre") << QPointF(250, 250) << int(Qt::SizeAllCursor);
        QTest::newRow("inside") << QPointF(230, 280) << int(Qt::SizeAllCursor);
        QTest::newRow("outside") << QPointF(400, 400) << int(Qt::ArrowCursor);
    }
    void pointerShapeFollowsTheHandles()
    {
        QFETCH(QPointF, at);
        QFETCH(int, cursor);
        FloraLayerRig rig;
        QVERIFY(drawAndOpen(rig, DrawingTool::Rectangle, {{200, 200}, {300, 300}}));
        rig.move(at, false);
        QCOMPARE(int(rig.canvas->cursor().shape()), cursor);
    }
};

DUVUVED_TEST(ShapeEditorTest)
#include "tst_ShapeEditor.moc"
