/*
 * Drives the scale layer through a FloraLayerRig, which holds the store, the canvas and its zoom.
 * Each test first turns scale drawing on through the store, then sends presses, moves, releases
 * and keys. It reads the result from the store's line, from the layer's gesture or from the drawn
 * frame.
 */
#include "TestRegistry.h"

#include "FloraLayerRig.h"

#include <QLineF>
#include <QSignalSpy>

using namespace duvuved;
using namespace duvuved::test;

// The reference line drawn on a real canvas: which drags count, how segments make one line,
// Escape, a segment carried through a zoom, and where the line is drawn.
class ScaleCalibrationLayerTest : public QObject
{
    Q_OBJECT
private slots:
    // A 6-unit drag adds two points and a 5-unit one adds none, so the least counted length lies
    // between them.
    void shortDragsAddNothing_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("points");
        QTest::newRow("a click") << 0.0 << 0;
        QTest::newRow("5 units") << 5.0 << 0;
        QTest::newRow("6 units") << 6.0 << 2;
    }
    // Whatever the length, the release clears the gesture and leaves drawing on for the next
    // segment.
    void shortDragsAddNothing()
    {
        QFETCH(double, length);
        QFETCH(int, points);
        FloraLayerRig rig;
        rig.store.setIsDrawingScale(true);
        QVERIFY(rig.scale()->capturesMouseEvents());
        rig.drag({100, 100}, {{100 + length, 100}});
        QCOMPARE(rig.store.scaleLinePoints().size(), points);
        if (points == 2)
            QCOMPARE(rig.store.scaleLinePoints(), (QList<QPointF>{{100, 100}, {106, 100}}));
        QVERIFY(!rig.scale()->gesture().hasSegment());
        QVERIFY(rig.store.isDrawingScale());
    }

    // The first drag runs from (100, 100) to (300, 100) through (200, 100); only its start and the
    // second drag's end remain. At the right angle that line runs 200 across and 300 down, √130000
    // ≈ 360.555.
    void laterSegmentsReplaceTheEnd_data()
    {
        QTest::addColumn<QPointF>("secondStart");
        QTest::addColumn<QPointF>("secondEnd");
        QTest::addColumn<double>("length");
        // Along a straight ruler, the same as one segment over the whole of it.
        QTest::newRow("straight") << QPointF(300, 100) << QPointF(500, 100) << 400.0;
        // At a right angle, the straight distance, not the sum of the segments.
        QTest::newRow("right angle") << QPointF(300, 100) << QPointF(300, 400) << 360.555;
        // The start of a later segment is not used.
        QTest::newRow("elsewhere") << QPointF(600, 500) << QPointF(500, 100) << 400.0;
    }
    void laterSegmentsReplaceTheEnd()
    {
        QFETCH(QPointF, secondStart);
        QFETCH(QPointF, secondEnd);
        QFETCH(double, length);
        FloraLayerRig rig;
        rig.store.setIsDrawingScale(true);
        rig.drag({100, 100}, {{200, 100}, {300, 100}});
        rig.drag(secondStart, {secondEnd});
        QCOMPARE(rig.store.scaleLinePoints(), (QList<QPointF>{{100, 100}, secondEnd}));
        // 360.555 is rounded, hence the tolerance.
        QVERIFY(qAbs(rig.store.scaleLineLength() - length) < 0.001);
    }

    // Escape while dragging drops the segment at once, so the later release adds no point.
    void escapeDropsTheSegmentAndEndsDrawing()
    {
        FloraLayerRig rig;
        rig.store.setIsDrawingScale(true);
        rig.press({100, 100});
        rig.move({300, 100});
        QVERIFY(rig.scale()->gesture().hasSegment());
        rig.key(Qt::Key_Escape);
        QVERIFY(!rig.store.isDrawingScale());
        QVERIFY(!rig.scale()->gesture().hasSegment());
        rig.release({300, 100});
        QVERIFY(rig.store.scaleLinePoints().isEmpty());
        // With drawing off the layer leaves Escape alone.
        QVERIFY(!rig.scale()->onKeyDown(LayerKeyEvent{QStringLiteral("Escape")}));
        QVERIFY(!rig.scale()->capturesMouseEvents());
    }

    void segmentGoesOnAcrossAZoom()
    {
        FloraLayerRig rig;
        rig.store.setIsDrawingScale(true);
        rig.press({100, 100});
        rig.move({150, 100});
        // The zoom rebuilds the layers once, and the gesture must survive that rebuild.
        QSignalSpy rebuilt(&rig.canvas->layerSystem(), &LayerSystem::layersRebuilt);
        rig.zoom.setZoomLevel(2.0);
        QCOMPARE(rebuilt.count(), 1);
        QVERIFY(rig.scale()->gesture().hasSegment());
        rig.move({250, 120});
        rig.release({250, 120});
        // The stored points are the ones given to the rig, unchanged by the zoom in between.
        QCOMPARE(rig.store.scaleLinePoints(), (QList<QPointF>{{100, 100}, {250, 120}}));
    }

    void lineDrawnInFloraModeOnly()
    {
        FloraLayerRig rig;
        rig.store.setIsDrawingScale(true);
        rig.drag({100, 300}, {{500, 300}});
        rig.store.completeScaleCalibration();
        QVERIFY(rig.store.scaleCalibration().isCalibrated);
        rig.canvas->layerSystem().requestRedraw();
        // (300, 300) is the middle of the line from (100, 300) to (500, 300), where the orange
        // line must cover the photo.
        const QColor line = rig.frame().pixelColor(rig.at({300, 300}));
        QCOMPARE(line, QColor(0xff, 0x6b, 0x00));
        rig.canvas->setLayerInputs(
            {AnalysisMode::Fauna, WorkflowStep::ImageLoaded, false, false, false});
        // Once the canvas is set to fauna, the same pixel shows the photo again.
        QCOMPARE(rig.frame().pixelColor(rig.at({300, 300})), FloraLayerRig::kPhoto);
    }
};

DUVUVED_TEST(ScaleCalibrationLayerTest)
#include "tst_ScaleCalibrationLayer.moc"
