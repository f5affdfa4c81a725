/*
 * Integration tests for the selection layer on a real canvas driven through LayerTestRig: presses,
 * drags and hovers are given in canvas coordinates. Each test then checks the SelectionProvider
 * held by the rig, the layer's own drag state and state, the canvas cursor, or the pixels of a
 * rendered frame. The rig's workflow step and the provider's lock decide whether the layer reacts
 * and how it draws. Other tests check that the handle size in widget pixels survives the
 * ScreenView rows, that zoom and pan map pointer positions, and that a zoom change mid-gesture
 * keeps the rectangle being drawn.
 */
#include "TestRegistry.h"

#include "CategoryFixtures.h"
#include "LayerTestRig.h"
#include "TestPrinters.h"

#include <QSignalSpy>
#include <QTest>

using namespace duvuved;
using duvuved::test::LayerTestRig;
using duvuved::test::near;
using duvuved::test::ScreenView;

namespace {

// Across the handle on the middle of the rectangle's right edge, in widget pixels.
int handleOnScreen(const ScreenView &view)
{
    LayerTestRig rig(WorkflowStep::AreaSelected, view);
    // Placing the rectangle at 20 % to 60 % of the visible part of the photo keeps its right-edge
    // handle on screen in every view row.
    const QSizeF sight = duvuved::test::photoInSight(rig.canvas->pixelSize(), view.zoom);
    const SelectionArea area{0.2 * sight.width(), 0.2 * sight.height(), 0.4 * sight.width(),
                             0.4 * sight.height()};
    rig.selection.setSelection(area);
    // Counts, along the row through the right edge's midpoint, the neighbouring pixels that are
    // nearly white or nearly black, which are the handle's fill and rim. The result is its width
    // in widget pixels.
    return duvuved::test::inkRun(
        rig.frame(), rig.at({area.right(), area.y + area.height / 2}), {1, 0},
        [](const QColor &c) { return c.lightness() > 230 || c.lightness() < 40; });
}

} // namespace

// The selection layer on a real canvas, driven with real mouse events: the holder ends up
// with the rectangle the gesture shapes, and the frame shows it.
class SelectionLayerTest : public QObject
{
    Q_OBJECT
private slots:
    void gestures_data()
    {
        QTest::addColumn<OptionalArea>("before");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<PointList>("path");
        QTest::addColumn<OptionalArea>("after");
        const OptionalArea none;
        const OptionalArea area = SelectionArea{100, 100, 200, 150};

        QTest::newRow("draw") << none << QPointF(100, 100) << PointList{{150, 120}, {300, 250}}
                              << area;
        QTest::newRow("draw up and left")
            << none << QPointF(300, 250) << PointList{{200, 200}, {100, 100}} << area;
        // The pointer at y −30 clamps to 0, so the top is 0 and the height is 100 − 0 + 30 − 30 =
        // 130.
        QTest::newRow("draw past the top border stops there")
            << none << QPointF(100, 100) << PointList{{300, -30}}
            << OptionalArea(SelectionArea{100, 0, 200, 130});
        QTest::newRow("press and release outside keeps the rectangle")
            << area << QPointF(600, 500) << PointList{} << area;
        QTest::newRow("press outside, then move: a new rectangle")
            << area << QPointF(600, 400) << PointList{{700, 500}}
            << OptionalArea(SelectionArea{600, 400, 100, 100});
        // Only the net shift counts: (250, 205) − (200, 175) is +50, +30.
        QTest::newRow("move") << area << QPointF(200, 175) << PointList{{230, 190}, {250, 205}}
                              << OptionalArea(SelectionArea{150, 130, 200, 150});
        // The shift of −200 would put x at −100; it is moved to 0 with the width kept.
        QTest::newRow("move against the left border keeps the width")
            << area << QPointF(200, 175) << PointList{{0, 175}}
            << OptionalArea(SelectionArea{0, 100, 200, 150});
        // +190 puts the right edge at 890; the cut leaves 800 − 690 = 110. The move back by −190
        // restores x to 500 but not the width.
        QTest::newRow("move against the right border shrinks, back stays shrunk")
            << OptionalArea(SelectionArea{500, 100, 200, 100}) << QPointF(600, 150)
            << PointList{{790, 150}, {600, 150}} << OptionalArea(SelectionArea{500, 100, 110, 100});
        // +465 puts the top at 565; the bottom at 715 is cut to 600, leaving a height of 35.
        QTest::newRow("move past the bottom, into the band")
            << area << QPointF(200, 175) << PointList{{200, 640}}
            << OptionalArea(SelectionArea{100, 565, 200, 35});
        // A press 2 right of the right edge grabs it rather than drawing a new rectangle.
        QTest::newRow("right edge") << area << QPointF(302, 175) << PointList{{400, 180}}
                                    << OptionalArea(SelectionArea{100, 100, 300, 150});
        QTest::newRow("bottom-right corner") << area << QPointF(300, 250) << PointList{{350, 300}}
                                             << OptionalArea(SelectionArea{100, 100, 250, 200});
        // The pointer at x 50 is left of the left edge at 100, so the width drops to the minimum
        // of 10 while the height follows to 300 − 100.
        QTest::newRow("bottom-right corner past the left edge")
            << area << QPointF(300, 250) << PointList{{50, 300}}
            << OptionalArea(SelectionArea{100, 100, 10, 200});
        QTest::newRow("left edge past the right edge travels")
            << area << QPointF(100, 175) << PointList{{350, 175}}
            << OptionalArea(SelectionArea{350, 100, 10, 150});
        // 80 above the rectangle, but only 5 from the left edge's line, which is enough for West;
        // the new width is 300 − 60 = 240.
        QTest::newRow("left edge grabbed far above the rectangle")
            << area << QPointF(95, 20) << PointList{{60, 20}}
            << OptionalArea(SelectionArea{60, 100, 240, 150});
        // Resizing gives y −40 and height 290; clamping shifts the top to 0 and keeps the 290.
        QTest::newRow("top-left corner into the band is clamped")
            << area << QPointF(100, 100) << PointList{{50, -40}}
            << OptionalArea(SelectionArea{50, 0, 250, 290});
    }

    void gestures()
    {
        QFETCH(OptionalArea, before);
        QFETCH(QPointF, from);
        QFETCH(PointList, path);
        QFETCH(OptionalArea, after);
        LayerTestRig rig(WorkflowStep::ImageLoaded);
        rig.selection.setSelection(before);
        rig.drag(from, path);
        QCOMPARE(rig.selection.selection(), after);
        // After release, neither the holder nor the layer may still report a gesture.
        QVERIFY(!rig.selection.isDragging());
        QVERIFY(!rig.selection.isSelecting());
        QVERIFY(!rig.selectionLayer()->isDragging());
    }

    void holderFollowsTheGestureAndTheCursorTheRectangle()
    {
        LayerTestRig rig(WorkflowStep::AreaSelected);
        rig.selection.setSelection(SelectionArea{100, 100, 200, 150});
        const auto cursor = [&rig] { return rig.canvas->cursor().shape(); };
        rig.hover({300, 175});
        // The right-edge midpoint maps to the horizontal resize cursor.
        QCOMPARE(cursor(), Qt::SizeHorCursor);
        rig.hover({102, 248});
        // 2 inside the left line and 2 above the bottom line: the bottom-left corner, drawn as the
        // rising diagonal.
        QCOMPARE(cursor(), Qt::SizeBDiagCursor);
        rig.hover({200, 175});
        QCOMPARE(cursor(), Qt::SizeAllCursor);
        rig.hover({500, 400});
        QCOMPARE(cursor(), Qt::CrossCursor);

        rig.press({200, 175});
        // A press inside starts a move, which sets isDragging; a draw or resize sets isSelecting
        // instead.
        QVERIFY(rig.selection.isDragging());
        QVERIFY(!rig.selection.isSelecting());
        rig.dragTo({220, 185});
        // The holder's startPos tracks each move point, not the press point.
        QCOMPARE(rig.selection.startPos(), QPointF(220, 185));
        // A drag shows the crosshair, even over an edge.
        rig.dragTo({210, 180});
        QCOMPARE(cursor(), Qt::CrossCursor);
        // The layer and the holder hold the same rectangle while the drag is still under way.
        QCOMPARE(rig.selectionLayer()->state().selection, rig.selection.selection());
        rig.release({210, 180});
        QVERIFY(!rig.selection.isDragging());
        // The net shift of +10, +5 from the press at (200, 175).
        QCOMPARE(rig.selection.selection(), OptionalArea(SelectionArea{110, 105, 200, 150}));
        QCOMPARE(cursor(), Qt::CrossCursor);

        // After the move, the right edge is at 100 + 10 + 200 = 310.
        rig.press({310, 180}); // the right edge
        QVERIFY(rig.selection.isSelecting());
        QVERIFY(!rig.selection.isDragging());
        rig.release({310, 180});
        QVERIFY(!rig.selection.isSelecting());
    }

    void lockedRectangleIgnoresTheMouse()
    {
        LayerTestRig rig(WorkflowStep::ImageLoaded);
        const OptionalArea area = SelectionArea{100, 100, 200, 150};
        rig.selection.setSelection(area);
        rig.selection.setIsLocked(true);
        // Counts any change of isSelecting, so even a started and then cancelled gesture would
        // fail the test.
        QSignalSpy flags(&rig.selection, &SelectionProvider::isSelectingChanged);
        // Still captured by the table for a moment: the lock alone refuses the press.
        rig.drag({50, 50}, {{400, 400}});
        // The second drag runs under the locked workflow step too.
        rig.setStep(WorkflowStep::AreaLocked);
        rig.drag({200, 175}, {{300, 300}});
        QCOMPARE(rig.selection.selection(), area);
        QCOMPARE(flags.count(), 0);
    }

    void drawsDarkenedBandsDashedOutlineAndHandles()
    {
        LayerTestRig rig(WorkflowStep::AreaSelected);
        rig.selection.setSelection(SelectionArea{100, 100, 200, 150});
        QImage frame = rig.frame();
        const QColor photo = LayerTestRig::kPhoto;
        // Colour expected outside the rectangle; near allows a difference of 3 per channel.
        const QColor darkened(100, 100, 100);
        QVERIFY(near(rig.pixel(frame, {200, 175}), photo));
        // One point in each band, plus two in the corners of the surface.
        for (const QPointF outside : {QPointF(50, 50), QPointF(700, 175), QPointF(200, 500),
                                      QPointF(40, 175), QPointF(790, 590)})
            QVERIFY2(near(rig.pixel(frame, outside), darkened),
                     qPrintable(rig.pixel(frame, outside).name()));
        // Handles: white squares with a black rim, 8 px, on the corners and edge midpoints.
        QCOMPARE(rig.pixel(frame, {300, 175}), QColor(Qt::white));
        // 2 inside the top-left corner falls in the handle's white fill.
        QCOMPARE(rig.pixel(frame, {102, 102}), QColor(Qt::white));
        // The 8-pixel handle around x 100 ends at 104, which is drawn as its black rim.
        QCOMPARE(rig.pixel(frame, {104, 100}), QColor(Qt::black));
        // The outline between the handles is dashed white over the photo.
        int white = 0;
        int other = 0;
        // Samples the top edge between the corner handle (up to 104) and the midpoint handle (from
        // 196). At least 20 white and 20 non-white pixels show that the line is dashed.
        for (int x = 120; x < 180; ++x)
            (rig.pixel(frame, {double(x), 100}) == QColor(Qt::white) ? white : other) += 1;
        QVERIFY(white >= 20 && other >= 20);

        // Locked: no darkening, no handles, a solid black outline.
        rig.selection.setIsLocked(true);
        rig.setStep(WorkflowStep::AreaLocked);
        frame = rig.frame();
        // With the lock, the area outside the rectangle shows the plain photo.
        QVERIFY(near(rig.pixel(frame, {50, 50}), photo));
        // The right-edge midpoint shows the black outline, not a white handle.
        QVERIFY(near(rig.pixel(frame, {300, 175}), QColor(Qt::black)));
        for (int x = 120; x < 180; ++x)
            QCOMPARE(rig.pixel(frame, {double(x), 100}), QColor(Qt::black));
        // A point that was white handle fill now shows the photo, so the locked layer draws no
        // handles.
        QVERIFY(near(rig.pixel(frame, {102, 104}), photo));
    }

    // The resize handles read the same size in widget pixels whatever the window the photo was
    // opened in, the window it is shown in and the zoom.
    void handlesKeepTheirSizeOnScreen_data() { duvuved::test::addScreenViewRows(); }
    void handlesKeepTheirSizeOnScreen()
    {
        QFETCH(ScreenView, view);
        const int reference = handleOnScreen({});
        // The default view's handle is 8 pixels, or 9 when antialiasing spreads it.
        QVERIFY2(reference >= 8 && reference <= 9, qPrintable(QString::number(reference)));
        // Each row is compared with the default view within one pixel.
        const int shown = handleOnScreen(view);
        QVERIFY2(duvuved::test::sameOnScreen(shown, reference),
                 qPrintable(QStringLiteral("%1 against %2").arg(shown).arg(reference)));
    }

    void zoomedAndPannedView()
    {
        LayerTestRig rig(WorkflowStep::ImageLoaded);
        rig.zoom.setZoomLevel(2);
        rig.zoom.setPanOffset(QPointF(-400, -300));
        // The view shows canvas (200, 150) to (600, 450).
        rig.drag({300, 200}, {{400, 300}});
        QCOMPARE(rig.selection.selection(), OptionalArea(SelectionArea{300, 200, 100, 100}));
        const QImage frame = rig.frame();
        // Darkened all over the view outside the rectangle, also beyond 800 ÷ 2.
        QVERIFY(near(rig.pixel(frame, {550, 420}), QColor(100, 100, 100)));
        QVERIFY(near(rig.pixel(frame, {210, 160}), QColor(100, 100, 100)));
        // Inside the rectangle, the photo shows without darkening.
        QVERIFY(near(rig.pixel(frame, {350, 250}), LayerTestRig::kPhoto));
        // Handles stay 8 screen pixels wide: 4 canvas units.
        QCOMPARE(rig.pixel(frame, {401, 250}), QColor(Qt::white));
        // The right edge at 400 carries a handle from 398 to 402, so 403 is already in the
        // darkened band.
        QVERIFY(near(rig.pixel(frame, {403, 250}), QColor(100, 100, 100)));
    }

    void aViewChangeKeepsTheGesture()
    {
        LayerTestRig rig(WorkflowStep::ImageLoaded);
        // A press with no rectangle begins drawing.
        rig.press({100, 100});
        rig.dragTo({200, 200});
        QVERIFY(rig.selection.isSelecting());
        // Changing the zoom replaces the layer in the middle of the gesture.
        rig.zoom.setZoomLevel(1.5);
        // The new layer carries the rectangle being drawn on, and the holder says so.
        QCOMPARE(rig.selection.selection(), OptionalArea(SelectionArea{100, 100, 100, 100}));
        QVERIFY(rig.selection.isSelecting());
        QVERIFY(rig.selectionLayer()->isDragging());
        rig.dragTo({300, 300});
        // The drag continues from the original press point (100, 100).
        QCOMPARE(rig.selection.selection(), OptionalArea(SelectionArea{100, 100, 200, 200}));
        rig.release({300, 300});
        QVERIFY(!rig.selection.isSelecting());
        QVERIFY(!rig.selectionLayer()->isDragging());
        QCOMPARE(rig.selection.selection(), OptionalArea(SelectionArea{100, 100, 200, 200}));
    }
};

DUVUVED_TEST(SelectionLayerTest)
#include "tst_SelectionLayer.moc"
