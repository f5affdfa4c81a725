#include "TestRegistry.h"

#include "CategoryFixtures.h"
#include "LayerTestRig.h"

#include "categories/FrameGeometry.h"

#include <QTest>

using namespace duvuved;
using duvuved::test::LayerTestRig;
using duvuved::test::near;

namespace {

// The quadrat fitted to the corners of a rectangle from (200, 150) to (600, 450).
QuadratFrame squareFrame()
{
    QuadratFrame frame;
    frame.corners = cornersOf(SelectionArea{200, 150, 400, 300});
    return frame;
}

FrameCorners cornersNow(const LayerTestRig &rig)
{
    return rig.selection.frame()->corners;
}

bool sameCorners(const FrameCorners &a, const FrameCorners &b, double tolerance = 1e-6)
{
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(a[i].x() - b[i].x()) > tolerance || std::abs(a[i].y() - b[i].y()) > tolerance)
            return false;
    return true;
}

} // namespace

// The quadrat fitted to the frame's corners on a real canvas, driven with real mouse events:
// each corner follows a drag as long as the quadrilateral stays convex, the whole moves from
// inside, and the rectangle around the corners follows.
class FrameCornersTest : public QObject
{
    Q_OBJECT
private slots:
    void cornerDrags_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<PointList>("path");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("top-left inwards")
            << 0 << QPointF(200, 150) << PointList{{250, 190}} << QPointF(250, 190);
        QTest::newRow("grabbed a few pixels off the corner")
            << 2 << QPointF(607, 455) << PointList{{640, 500}} << QPointF(640, 500);
        QTest::newRow("across the opposite diagonal it stops")
            << 0 << QPointF(200, 150) << PointList{{300, 250}, {650, 500}} << QPointF(300, 250);
        QTest::newRow("onto the next corner it stops")
            << 0 << QPointF(200, 150) << PointList{{400, 150}, {600, 150}} << QPointF(400, 150);
        QTest::newRow("back from a refused place it follows again")
            << 0 << QPointF(200, 150) << PointList{{650, 500}, {180, 140}} << QPointF(180, 140);
        QTest::newRow("past the surface it stays on the border")
            << 1 << QPointF(600, 150) << PointList{{700, -30}} << QPointF(700, 0);
    }
    void cornerDrags()
    {
        QFETCH(int, corner);
        QFETCH(QPointF, from);
        QFETCH(PointList, path);
        QFETCH(QPointF, expected);
        LayerTestRig rig(WorkflowStep::AreaSelected);
        rig.selection.setFrame(squareFrame());
        rig.drag(from, path);
        FrameCorners want = squareFrame().corners;
        want[std::size_t(corner)] = expected;
        QVERIFY(sameCorners(cornersNow(rig), want));
        QVERIFY(isUsableFrame(cornersNow(rig)));
        QCOMPARE(rig.selection.selection(), OptionalArea(boundingArea(want)));
        QVERIFY(!rig.selection.isSelecting());
    }

    void insideMovesTheWholeOnTheSurface()
    {
        LayerTestRig rig(WorkflowStep::AreaSelected);
        rig.selection.setFrame(squareFrame());
        rig.drag({400, 300}, {{450, 320}});
        QCOMPARE(rig.selection.selection(), OptionalArea(SelectionArea{250, 170, 400, 300}));
        // Stopped by the left border, the quadrilateral keeps its shape.
        rig.drag({400, 300}, {{100, 300}});
        QCOMPARE(rig.selection.selection(), OptionalArea(SelectionArea{0, 170, 400, 300}));
        QVERIFY(isUsableFrame(cornersNow(rig)));
    }

    void outsideAndLockedChangeNothing()
    {
        LayerTestRig rig(WorkflowStep::AreaSelected);
        rig.selection.setFrame(squareFrame());
        rig.drag({700, 520}, {{750, 560}});
        QVERIFY(sameCorners(cornersNow(rig), squareFrame().corners));
        rig.selection.setIsLocked(true);
        rig.setStep(WorkflowStep::AreaLocked);
        rig.drag({200, 150}, {{260, 200}});
        QVERIFY(sameCorners(cornersNow(rig), squareFrame().corners));
    }

    // 20 canvas units off a corner, inside: at zoom 1 that is 20 screen pixels, too far to
    // grab the corner, so the press moves the whole; zoomed out to 0.5 it is 10 screen pixels,
    // and the corner is taken.
    void zoomedOutCornersAreTakenFromFurther()
    {
        for (const double zoom : {1.0, 0.5}) {
            LayerTestRig rig(WorkflowStep::AreaSelected);
            rig.zoom.setZoomLevel(zoom);
            rig.selection.setFrame(squareFrame());
            rig.drag({214, 164}, {{234, 174}});
            FrameCorners want = squareFrame().corners;
            if (zoom < 1)
                want[0] = QPointF(234, 174);
            else
                for (QPointF &corner : want)
                    corner += QPointF(20, 10);
            // A widget pixel is two canvas units at zoom 0.5.
            QVERIFY2(sameCorners(cornersNow(rig), want, 2), qPrintable(QString::number(zoom)));
        }
    }

    void drawsTheQuadrilateral()
    {
        LayerTestRig rig(WorkflowStep::AreaSelected);
        QuadratFrame frame = squareFrame();
        frame.corners[0] = QPointF(300, 150);
        rig.selection.setFrame(frame);
        const QImage shown = rig.frame();
        // Inside the rectangle around the corners but outside the quadrilateral: veiled.
        QVERIFY(near(rig.pixel(shown, {215, 165}), QColor(100, 100, 100)));
        QVERIFY(near(rig.pixel(shown, {400, 300}), LayerTestRig::kPhoto));
        QCOMPARE(rig.pixel(shown, {301, 151}), QColor(Qt::white)); // the corner's handle
    }

    void holderKeepsTheRectangleAroundTheCorners()
    {
        SelectionProvider selection;
        selection.setSelection(SelectionArea{10, 10, 50, 50});
        QuadratFrame frame = squareFrame();
        frame.corners[3] = QPointF(150, 500);
        selection.setFrame(frame);
        QCOMPARE(selection.selection(), OptionalArea(SelectionArea{150, 150, 450, 350}));
        // Back to the rectangle alone: it stays where the corners put it.
        selection.setFrame(std::nullopt);
        QCOMPARE(selection.selection(), OptionalArea(SelectionArea{150, 150, 450, 350}));
        selection.setFrame(frame);
        selection.clearSelection();
        QVERIFY(!selection.frame());
    }
};

DUVUVED_TEST(FrameCornersTest)
#include "tst_FrameCorners.moc"
