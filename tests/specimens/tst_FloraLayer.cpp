/*
 * Drives a FloraLayerRig with presses, moves, releases, clicks and keys, then checks the specimens
 * the store holds, the frames the canvas paints and the redraws the layer asks for. Most tests
 * first call readyToDraw with a tool, and sometimes a calibration length, and call frame() before
 * reading pixels or render counts. Click tests wait on ClickDetection's timer, because a single
 * click takes effect only after its double-click window has passed. outlineOnScreen measures a
 * number disc, its number and a scale dot in widget pixels, so that these sizes can be compared
 * across views.
 */
#include "TestRegistry.h"

#include "ColorNear.h"

#include "FloraLayerRig.h"

#include "canvas/LayerSystem.h"
#include "specimens/flora/ClickDetection.h"
#include "specimens/flora/FloraAreaText.h"
#include "specimens/flora/FloraOutline.h"
#include "specimens/flora/FloraOutlineCache.h"
#include "specimens/geometry/ShapeBuilders.h"
#include "specimens/geometry/ShapePath.h"

#include <QSignalSpy>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// A recorded rectangle's number disc, the number on it and the scale line's end dot, as they
// read in widget pixels.
struct OutlineOnScreen
{
    int disc = 0; // across the centre
    QRect number; // the number's ink, from the centre
    // The ink run downward from just below the second scale point.
    int scaleDot = 0;
};

// Opens a rig in the given view, calibrates, adds one rectangle and reads all three sizes off a
// single frame.
OutlineOnScreen outlineOnScreen(const ScreenView &view)
{
    FloraLayerRig rig(view);
    const QSizeF sight = photoInSight(rig.canvas->pixelSize(), view.zoom);
    // Points are placed as fractions of the photo's visible size, so the same layout lands in
    // sight in every view.
    const QPointF unit(sight.width(), sight.height());
    const auto point = [&unit](double x, double y) { return QPointF(x * unit.x(), y * unit.y()); };
    // Two scale points followed by completion calibrate the store, which puts the scale line
    // measured below on the photo.
    rig.store.addScalePoint(point(0.1, 0.8));
    rig.store.addScalePoint(point(0.5, 0.8));
    rig.store.completeScaleCalibration();
    rig.chooseSpecies();
    // The rectangle runs from 0.2 to 0.6 of the visible size, so its centre, where the disc is
    // measured, is at 0.4.
    rig.store.setSpecimens({floraSpecimen(createRectangleShape(point(0.2, 0.2), point(0.6, 0.6)))});
    const QImage frame = rig.frame();
    const QPoint centre = rig.at(point(0.4, 0.4));
    // The fill is sampled 30 pixels right of and below the centre: inside the rectangle and clear
    // of the disc.
    const QColor fill = frame.pixelColor(centre + QPoint(30, 30));
    OutlineOnScreen outline;
    // Any colour more than 30 away from that fill counts as the disc's ink, followed rightward
    // from the centre.
    outline.disc =
        inkRun(frame, centre, {1, 0}, [&fill](const QColor &c) { return !near(c, fill, 30); });
    // Inside the disc's white, clear of its ring.
    outline.number =
        inkBox(frame, QRect(centre - QPoint(2, 4), centre + QPoint(2, 4)), [](const QColor &c) {
            // Dark pixels count as the number's ink, and the box found is then made relative to
            // the centre.
            return c.lightness() < 100;
        }).translated(-centre);
    // The run starts one pixel below the dot's point and goes down while the colours differ from
    // the grey photo.
    outline.scaleDot = inkRun(frame, rig.at(point(0.5, 0.8)) + QPoint(0, 1), {0, 1},
                              [](const QColor &c) { return !near(c, FloraLayerRig::kPhoto, 30); });
    return outline;
}

} // namespace

// The flora layer on a real canvas over a real store: events in, specimens out. The four
// tools and their limits, the areas against values worked out by hand, polygons and strokes
// carried through a zoom or pan, and clicks on specimens told single, double or drag.
class FloraLayerTest : public QObject
{
    Q_OBJECT
private slots:
    // 100 px for 31.62 cm: a 500 × 500 px square is 24 995.61 cm²; at 20 px per cm a circle
    // of radius 100 px is π × 25 cm².
    void areasAgainstReference_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("area");
        QTest::addColumn<QString>("shapeType");
        QTest::newRow("rectangle")
            << int(DrawingTool::Rectangle) << 100.0 << 24995.61 << QStringLiteral("rectangle");
        QTest::newRow("polygon") << int(DrawingTool::Polygon) << 100.0 << 24995.61
                                 << QStringLiteral("polygon");
        // 632.4 px for 31.62 cm is 20 px per cm, so the drag radius of 100 px is 5 cm and the area
        // is π × 25 cm².
        QTest::newRow("circle") << int(DrawingTool::Circle) << 632.4 << 78.5398
                                << QStringLiteral("circle");
        QTest::newRow("freehand") << int(DrawingTool::Freehand) << 100.0 << 24995.61
                                  << QStringLiteral("freehand");
    }
    void areasAgainstReference()
    {
        QFETCH(int, tool);
        QFETCH(double, pixels);
        QFETCH(double, area);
        QFETCH(QString, shapeType);
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool(tool), pixels);
        const QList<QPointF> corners = square(100, 50, 500);
        switch (DrawingTool(tool)) {
        case DrawingTool::Rectangle:
            // The drag goes from (100,50) to (600,550): the same 500 × 500 square that the other
            // tools trace.
            rig.drag({100, 50}, {{300, 300}, {600, 550}});
            break;
        case DrawingTool::Polygon:
            for (const QPointF &corner : corners)
                rig.click(corner);
            rig.click({104, 54}); // near the first vertex: closes
            break;
        case DrawingTool::Circle:
            // The circle is centred at (400,300) and pulled out to (500,300), giving a radius of
            // 100 px.
            rig.drag({400, 300}, {{450, 300}, {500, 300}});
            break;
        case DrawingTool::Freehand:
            // The stroke is pressed on the first corner and dragged through the other three. Its
            // area matches the closed square.
            rig.drag(corners.first(), {corners.at(1), corners.at(2), corners.at(3)});
            break;
        }
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        const Specimen &specimen = lastFlora(rig);
        QCOMPARE(specimen.shape()->shapeType, shapeType);
        // Each area must be within 0.005 cm² of the hand-worked value.
        QVERIFY2(qAbs(*specimen.area - area) < 0.005, qPrintable(QString::number(*specimen.area)));
        QCOMPARE(specimen.speciesName, rig.store.currentSpecimen()->speciesName);
        // The first specimen gets number 1.
        QCOMPARE(specimen.roiIndex, 1);
        QVERIFY(!rig.flora()->gesture().isDrawing);
        // One gesture, one undo step.
        rig.store.undo();
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 0);
    }

    void sizeLimits_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<bool>("made");
        // Radius 5 is refused and 5.1 is accepted, so the radius must be above 5.
        QTest::newRow("circle radius 5") << int(DrawingTool::Circle) << QPointF(105, 100) << false;
        QTest::newRow("circle radius 5.1")
            << int(DrawingTool::Circle) << QPointF(105.1, 100) << true;
        // A rectangle is refused when either side is 5 or less, even if the other side is 100.
        QTest::newRow("rectangle 100 × 5")
            << int(DrawingTool::Rectangle) << QPointF(200, 105) << false;
        QTest::newRow("rectangle 5.1 × 5.1")
            << int(DrawingTool::Rectangle) << QPointF(105.1, 105.1) << true;
    }
    void sizeLimits()
    {
        QFETCH(int, tool);
        QFETCH(QPointF, end);
        QFETCH(bool, made);
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool(tool));
        // The finish calls go straight to the layer with no mouse events, so only the size check
        // decides.
        if (DrawingTool(tool) == DrawingTool::Circle)
            rig.flora()->finishCircleDrawing({100, 100}, end);
        else
            rig.flora()->finishRectangleDrawing({100, 100}, end);
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), made ? 1 : 0);
    }

    void freehandSamples()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Freehand);
        // A press and release without movement makes nothing and ends the drawing.
        rig.click({100, 100});
        QVERIFY(!rig.flora()->gesture().isDrawing);
        // A move with the button up, after the drawing has ended, adds no sample.
        rig.move({200, 200}, false);
        QVERIFY(rig.flora()->gesture().currentPath.isEmpty());
        // Samples 1 unit or less from the last are skipped; three samples make a specimen.
        rig.press({100, 100});
        // (101,100) is exactly 1 from the press point, so it is skipped. (150,100) is added, and
        // the path now holds the press and that point.
        rig.move({101, 100});
        rig.move({150, 100});
        QCOMPARE(rig.flora()->gesture().currentPath.size(), 2);
        rig.move({150, 150});
        // The third sample, at (150,150), lets the release make a specimen.
        rig.release({150, 150});
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        QCOMPARE(rig.store.specimens().last().shape()->shapeType, QStringLiteral("freehand"));
    }

    void polygonClosing_data()
    {
        QTest::addColumn<QList<QPointF>>("clicks");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("made");       // vertices of the specimen made, 0 for none
        QTest::addColumn<int>("inProgress"); // vertices still being drawn
        const QList<QPointF> triangle{{100, 100}, {300, 100}, {200, 300}};
        // (110,105) is about 11.2 from the first vertex, which is near enough to close the
        // triangle.
        QTest::newRow("triangle closed by a click")
            << (triangle + QList<QPointF>{{110, 105}}) << 0 << 3 << 0;
        // With only two vertices, a click near the first one cannot close the shape and becomes a
        // third vertex.
        QTest::newRow("two vertices: the near click is a third")
            << QList<QPointF>{{100, 100}, {300, 100}, {110, 105}} << 0 << 0 << 3;
        QTest::newRow("Enter with three") << triangle << int(Qt::Key_Return) << 3 << 0;
        QTest::newRow("space with three") << triangle << int(Qt::Key_Space) << 3 << 0;
        // Enter with two vertices makes nothing and leaves both vertices in progress.
        QTest::newRow("Enter with two")
            << QList<QPointF>{{100, 100}, {300, 100}} << int(Qt::Key_Return) << 0 << 2;
        QTest::newRow("Escape drops") << triangle << int(Qt::Key_Escape) << 0 << 0;
        // The 51 clicks lie on a grid 10 wide, 60 apart with rows 80 apart, all far from the first
        // vertex. Only 50 are kept.
        QList<QPointF> many;
        for (int i = 0; i < 51; ++i)
            many.append(QPointF(100 + (i % 10) * 60, 100 + (i / 10) * 80));
        QTest::newRow("51st click ignored") << many << 0 << 0 << 50;
        // (105,100) is 5 from the first vertex and closes the 50 vertices kept.
        QTest::newRow("51st ignored, then closed")
            << (many + QList<QPointF>{{105, 100}}) << 0 << 50 << 0;
    }
    void polygonClosing()
    {
        QFETCH(QList<QPointF>, clicks);
        QFETCH(int, key);
        QFETCH(int, made);
        QFETCH(int, inProgress);
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Polygon);
        for (const QPointF &point : clicks)
            rig.click(point);
        // Rows with key 0 send no key.
        if (key)
            rig.key(Qt::Key(key));
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), made ? 1 : 0);
        if (made)
            QCOMPARE(parsePath(lastFlora(rig).shape()->path).size(), made);
        QCOMPARE(rig.flora()->gesture().currentPath.size(), inProgress);
        // The drawing stays open exactly while vertices are in progress.
        QCOMPARE(rig.flora()->gesture().isDrawing, inProgress > 0);
    }

    void polygonGoesOnAcrossAZoom()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Polygon, 100);
        rig.click({100, 50});
        rig.click({300, 50});
        rig.key(Qt::Key_Plus); // no zoom keys on this rig: the layer leaves the key alone
        QSignalSpy rebuilt(&rig.canvas->layerSystem(), &LayerSystem::layersRebuilt);
        // The zoom and the pan each rebuild the layers, hence at least two signals, yet the two
        // vertices survive.
        rig.zoom.setZoomLevel(2.0);
        rig.zoom.setPanOffset({-150, -60});
        QVERIFY(rebuilt.count() >= 2);
        QCOMPARE(rig.flora()->gesture().currentPath.size(), 2);
        // The stored path holds the points as clicked, whatever the view was between the clicks.
        rig.click({300, 250});
        rig.click({100, 250});
        rig.key(Qt::Key_Return);
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        QCOMPARE(parsePath(lastFlora(rig).shape()->path),
                 (QList<QPointF>{{100, 50}, {300, 50}, {300, 250}, {100, 250}}));
        // 200 × 200 px at 100 px per 31.62 cm is about 63.24 cm a side, or about 4000 cm², checked
        // to within 1.
        QVERIFY(qAbs(*lastFlora(rig).area - 200 * 200 * 0.31622 * 0.31622 * 1.0) < 1);
    }

    void freehandStrokeGoesOnAcrossAPan()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Freehand);
        rig.press({100, 100});
        rig.move({200, 100});
        // A pan in the middle of the stroke shifts neither the points already recorded nor those
        // that follow.
        rig.zoom.setPanOffset({-50, 0});
        rig.move({200, 200});
        rig.release({200, 200});
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        QCOMPARE(parsePath(lastFlora(rig).shape()->path),
                 (QList<QPointF>{{100, 100}, {200, 100}, {200, 200}}));
    }

    void nothingWithoutCalibration()
    {
        FloraLayerRig rig;
        rig.chooseSpecies();
        rig.sync();
        // These inputs give flora mode at the species-selected step with all three flags false.
        // canAddSpecimens is then false, so a press is not handled and no drawing starts.
        rig.canvas->setLayerInputs(
            {AnalysisMode::Flora, WorkflowStep::FloraSpeciesSelected, false, false, false});
        QVERIFY(!rig.flora()->canAddSpecimens());
        // This press is built by hand and sent straight to onMouseDown with the rig's render
        // context.
        LayerMouseEvent press;
        press.clientX = 300;
        press.clientY = 350;
        press.buttons = 1;
        QVERIFY(!rig.flora()->onMouseDown(press, rig.canvas->layerSystem().renderContext()));
        QVERIFY(!rig.flora()->gesture().isDrawing);
    }

    void clickOnASpecimen_data()
    {
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QPointF>("release");
        QTest::addColumn<bool>("twice");
        QTest::addColumn<bool>("removed");
        // The circle has radius 50 around (200,200), so (230,200) is inside it.
        QTest::newRow("click inside") << QPointF(230, 200) << QPointF(230, 200) << false << true;
        // Moving 10 from the press makes a drag, not a click.
        QTest::newRow("drag away") << QPointF(230, 200) << QPointF(240, 200) << false << false;
        // Moving 4 stays within 5, so it still counts as a click.
        QTest::newRow("drag within 5") << QPointF(230, 200) << QPointF(234, 200) << false << true;
        // A second click straight after makes a double click, and a double click does not remove
        // the specimen.
        QTest::newRow("double click") << QPointF(230, 200) << QPointF(230, 200) << true << false;
    }
    void clickOnASpecimen()
    {
        QFETCH(QPointF, press);
        QFETCH(QPointF, release);
        QFETCH(bool, twice);
        QFETCH(bool, removed);
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Circle);
        rig.drag({200, 200}, {{250, 200}});
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        rig.press(press);
        rig.move(release);
        rig.release(release);
        if (twice)
            rig.click(press);
        // Nothing happens at once: the click may still turn out to be a double click.
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        QVERIFY(!rig.flora()->gesture().isDrawing);
        if (removed) {
            // QTRY waits for the click timer to fire and remove the specimen. Undo then brings it
            // back.
            QTRY_COMPARE(rig.store.specimenCount(SpecimenType::Flora), 0);
            rig.store.undo();
            QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        } else {
            // Waiting past the double-click window shows that nothing was removed later either.
            QTest::qWait(ClickDetection::kDoubleClickDelay + 100);
            QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        }
    }

    void secondSpecimenCancelsTheFirst()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Rectangle);
        rig.drag({100, 100}, {{200, 200}});
        rig.drag({300, 100}, {{400, 200}});
        const QString second = lastFlora(rig).id;
        // A click inside the first rectangle, then one inside the second within the double-click
        // window: the second click takes over, so only the second rectangle is removed once its
        // timer fires.
        rig.click({150, 150});
        rig.click({350, 150});
        QTRY_COMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        // A further wait shows the first rectangle's pending click was dropped, not just delayed.
        QTest::qWait(ClickDetection::kDoubleClickDelay);
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        QVERIFY(lastFlora(rig).id != second);
    }

    void polygonSpecimenHitOnlyNearItsCentre()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Polygon);
        for (const QPointF &corner : square(100, 100, 200))
            rig.click(corner);
        rig.key(Qt::Key_Return);
        QCOMPARE(rig.store.specimenCount(SpecimenType::Flora), 1);
        // Inside, far from the centre: a new polygon starts, nothing is removed.
        rig.click({120, 120});
        QVERIFY(rig.flora()->gesture().isDrawing);
        // No click on the specimen is pending.
        QVERIFY(rig.flora()->gesture().clicks.pendingId().isEmpty());
        // Escape drops the polygon that was just started.
        rig.key(Qt::Key_Escape);
        // A polygon click on the centre is a click on the specimen, not a vertex.
        rig.click({200, 200});
        QVERIFY(!rig.flora()->gesture().isDrawing);
        QCOMPARE(rig.flora()->gesture().clicks.pendingId(), lastFlora(rig).id);
    }

    // The clock decides what counts as a double click.
    void clickTiming_data()
    {
        QTest::addColumn<qint64>("gap");
        QTest::addColumn<bool>("sameSpecimen");
        QTest::addColumn<int>("singles"); // notices once the timers ran
        QTest::addColumn<int>("doubles");
        // A gap under 250 ms on the same specimen is a double click. At 250 ms it is not, and the
        // second click is reported as a single.
        QTest::newRow("same, 249 ms") << qint64(249) << true << 0 << 1;
        QTest::newRow("same, 250 ms") << qint64(250) << true << 1 << 0;
        // Clicks on two different specimens never make a double click; only the second click is
        // reported.
        QTest::newRow("other, 10 ms") << qint64(10) << false << 1 << 0;
    }
    void clickTiming()
    {
        QFETCH(qint64, gap);
        QFETCH(bool, sameSpecimen);
        QFETCH(int, singles);
        QFETCH(int, doubles);
        // The detector reads time from this lambda, so the gaps are exact. The timer that reports
        // single clicks still runs in real time, hence the wait below.
        qint64 now = 10000;
        QStringList single;
        int doubleCount = 0;
        ClickDetection clicks([&single](const Specimen &s) { single.append(s.id); },
                              [&doubleCount](const Specimen &) { ++doubleCount; },
                              [&now] { return now; });
        Specimen first;
        first.id = QStringLiteral("first");
        Specimen second;
        // Reusing the first id makes the second click a candidate for a double click.
        second.id = sameSpecimen ? first.id : QStringLiteral("second");
        clicks.handleClick(first);
        QVERIFY(clicks.hasPendingClick());
        now += gap;
        clicks.handleClick(second);
        QTest::qWait(ClickDetection::kDoubleClickDelay + 50);
        QCOMPARE(single.size(), singles);
        QCOMPARE(doubleCount, doubles);
        // The one single click reported belongs to the second click.
        if (singles == 1)
            QCOMPARE(single.first(), second.id);
    }

    void areaText_data()
    {
        QTest::addColumn<std::optional<double>>("area");
        QTest::addColumn<QString>("text");
        // Below 1 cm² the text is in mm² with one decimal: 0.5 cm² is 50.0 mm² and 0.999 cm² is
        // 99.9 mm².
        QTest::newRow("0.5") << std::optional<double>(0.5) << QStringLiteral("50.0 mm²");
        // From 1 cm² up, the text is in cm² with two decimals.
        QTest::newRow("12.3456") << std::optional<double>(12.3456) << QStringLiteral("12.35 cm²");
        QTest::newRow("1") << std::optional<double>(1.0) << QStringLiteral("1.00 cm²");
        QTest::newRow("0.999") << std::optional<double>(0.999) << QStringLiteral("99.9 mm²");
        // A missing area reads as zero.
        QTest::newRow("missing") << std::optional<double>() << QStringLiteral("0.0 mm²");
    }
    void areaText()
    {
        QFETCH(std::optional<double>, area);
        QFETCH(QString, text);
        QCOMPARE(floraAreaText(area), text);
    }

    // The recorded outlines are kept as pixels: a hover or a stroke in progress paints only
    // itself, while a new specimen or a zoom draws them afresh.
    void outlinesDrawnAfreshOnlyWhenTheyOrTheViewChange()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Rectangle);
        rig.drag({100, 100}, {{300, 300}});
        rig.frame();
        const FloraOutlineCache &cache = rig.floraFeed->outlineCache();
        // This is the full-render count after the first rectangle, used as the baseline.
        const int afterAdding = cache.fullRenders();
        QVERIFY(afterAdding >= 1);

        // Moves with the button up are hovers.
        rig.move({200, 200}, false);
        QCOMPARE(rig.flora()->hoveredSpecimenId(), lastFlora(rig).id);
        const QImage hovered = rig.frame();
        rig.move({600, 500}, false);
        const QImage plain = rig.frame();
        // The hover label shows right of the number disc, and goes with the hover.
        const QRect label(rig.at({216, 178}), rig.at({290, 192}));
        int changed = 0;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                changed += hovered.pixel(x, y) != plain.pixel(x, y);
        QVERIFY2(changed > 50, qPrintable(QString::number(changed)));
        // A freehand stroke with a frame after each move must not redraw the recorded outlines in
        // full.
        rig.store.setDrawingTool(DrawingTool::Freehand);
        rig.press({500, 400});
        for (int i = 1; i <= 5; ++i) {
            rig.move({500.0 + 10 * i, 400});
            rig.frame();
        }
        rig.release({550, 400});
        // Nothing recorded has changed, so the full-render count is still the baseline.
        QCOMPARE(cache.fullRenders(), afterAdding);

        // A new specimen costs one full render, and so does the zoom after it.
        rig.drag({400, 100}, {{450, 100}, {450, 150}, {400, 150}});
        rig.frame();
        QCOMPARE(cache.fullRenders(), afterAdding + 1);
        rig.zoom.setZoomLevel(1.5);
        rig.frame();
        QCOMPARE(cache.fullRenders(), afterAdding + 2);
    }

    // An edit of recorded outlines draws again only the pixels it changes, and leaves them as a
    // drawing of every outline afresh shows them: overlapping outlines, a vertex of a long
    // freehand outline moved, its number moved, another outline's colour changed, an undo.
    void anEditDrawsAgainOnlyTheOutlinesItChanges()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Freehand);
        QList<QPointF> stroke;
        // The 299 points lie on a circle of radius 150 around (400,300), following the press at
        // (550,300), which is angle 0.
        for (int i = 1; i < 300; ++i) {
            const double angle = 2 * M_PI * i / 300;
            stroke.append(QPointF(400 + 150 * std::cos(angle), 300 + 150 * std::sin(angle)));
        }
        rig.drag({550, 300}, stroke);
        const QString large = lastFlora(rig).id;
        // The outline keeps more than 250 of its samples.
        QVERIFY(parsePath(lastFlora(rig).shape()->path).size() > 250);
        rig.store.setDrawingTool(DrawingTool::Rectangle);
        rig.drag({230, 280}, {{300, 340}}); // across the large outline's border
        const QString crossing = lastFlora(rig).id;
        rig.drag({380, 140}, {{440, 180}}); // over the moved vertex below
        rig.move({760, 560}, false);        // nothing hovered
        rig.frame();
        const FloraOutlineCache &cache = rig.floraFeed->outlineCache();
        // These are the render counts before the edits.
        const int full = cache.fullRenders();
        const int partial = cache.partialRenders();

        // Looks up the large outline by id, edits a copy of its shape, stores it through
        // updateSpecimen and renders a frame.
        const auto changeShape = [&rig,
                                  &large](const std::function<void(ShapeCoordinates &)> &edit) {
            const auto it =
                std::find_if(rig.store.specimens().cbegin(), rig.store.specimens().cend(),
                             [&large](const Specimen &s) { return s.id == large; });
            ShapeCoordinates shape = *it->shape();
            edit(shape);
            SpecimenChanges changes;
            changes.coordinates = shape;
            rig.store.updateSpecimen(large, changes);
            rig.frame();
        };
        changeShape([](ShapeCoordinates &shape) {
            QList<QPointF> vertices = parsePath(shape.path);
            // Vertex 220 is 220/300 of a turn, 264°, near (384,151) and inside the small
            // rectangle. It moves to about (409,121).
            vertices[220] += QPointF(25, -30);
            shape.path = pointsToPath(vertices);
        });
        // Only x moves; the path stays as it was.
        changeShape([](ShapeCoordinates &shape) { shape.x += 20; });
        SpecimenChanges colour;
        colour.groupColor = QStringLiteral("#E53935");
        rig.store.updateSpecimen(crossing, colour);
        rig.frame();
        // Undoing the colour change is the fourth edit.
        rig.store.undo();
        const QImage edited = rig.frame();
        QCOMPARE(cache.fullRenders(), full);
        // Four edits give four partial renders and no full one.
        QCOMPARE(cache.partialRenders(), partial + 4);

        // A pan and back draws everything afresh, for the same view.
        const QPointF pan = rig.zoom.panOffset();
        rig.zoom.setPanOffset(pan + QPointF(1, 0));
        rig.frame();
        rig.zoom.setPanOffset(pan);
        // The pointer goes back to empty ground so that the fresh frame shows no hover, just like
        // the edited one.
        rig.move({760, 560}, false);
        const QImage fresh = rig.frame();
        QVERIFY(cache.fullRenders() > full);
        // The frame that was partly redrawn must equal one drawn in full.
        QCOMPARE(edited, fresh);
    }

    // A hover change asks a frame for the pixels it changes only, and what it asks covers every
    // pixel the hover puts on or takes off: going onto an outline, to another, and off.
    void hoverAsksForWhatItChanges_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("zoom 1") << 1.0;
        QTest::newRow("zoom 0.6") << 0.6;
        QTest::newRow("zoom 1.3") << 1.3;
    }
    void hoverAsksForWhatItChanges()
    {
        QFETCH(double, zoom);
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Rectangle);
        rig.drag({100, 100}, {{300, 300}});
        rig.drag({400, 100}, {{600, 250}});
        rig.zoom.setZoomLevel(zoom);
        // The pointer starts over nothing.
        rig.move({350, 420}, false);
        QImage before = rig.frame();

        QRegion asked;
        bool askedAll = false;
        LayerSystem &layers = rig.canvas->layerSystem();
        // rig.context is the receiver, so the connections end with it. Every redraw area asked for
        // is added up.
        QObject::connect(&layers, &LayerSystem::redrawAreaRequested, &rig.context,
                         [&asked](const QRegion &area) { asked += area; });
        QObject::connect(&layers, &LayerSystem::redrawRequested, &rig.context,
                         [&askedAll] { askedAll = true; });
        // The pointer moves onto the first rectangle, then onto the second, then off both.
        for (const QPointF &to : {QPointF(200, 200), QPointF(500, 175), QPointF(350, 420)}) {
            asked = QRegion();
            askedAll = false;
            rig.move(to, false);
            // A hover must not ask for the whole canvas.
            QVERIFY(!askedAll);
            QVERIFY(!asked.isEmpty());
            const QImage after = rig.frame();
            int outside = 0;
            int changed = 0;
            // Every pixel that differs from the previous frame must lie in the area asked for.
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (after.pixel(x, y) != before.pixel(x, y)) {
                        ++changed;
                        outside += !asked.contains(QPoint(x, y));
                    }
            QVERIFY(changed > 50);
            QVERIFY2(outside == 0,
                     qPrintable(QStringLiteral("%1 of %2 changed pixels not asked for")
                                    .arg(outside)
                                    .arg(changed)));
            // The next hover is compared against this frame.
            before = after;
        }
    }

    // The number discs, their numbers and the scale line's dots read the same size in widget
    // pixels whatever the window the photo was opened in, the window it is shown in and the
    // zoom.
    void numbersKeepTheirSizeOnScreen_data() { addScreenViewRows(); }
    void numbersKeepTheirSizeOnScreen()
    {
        QFETCH(ScreenView, view);
        // The default view is the reference that every other view must match.
        const OutlineOnScreen reference = outlineOnScreen({});
        // A disc of radius 6 with a ring 1 wide; a dot of radius 4 with a ring 1 wide.
        QVERIFY2(sameOnScreen(reference.disc, 13), qPrintable(QString::number(reference.disc)));
        QVERIFY2(sameOnScreen(reference.scaleDot, 9),
                 qPrintable(QString::number(reference.scaleDot)));
        // A number at least 5 pixels tall shows that ink was actually found.
        QVERIFY(reference.number.height() >= 5);
        const OutlineOnScreen shown = outlineOnScreen(view);
        QVERIFY2(sameOnScreen(shown.disc, reference.disc),
                 qPrintable(QStringLiteral("%1 against %2").arg(shown.disc).arg(reference.disc)));
        QVERIFY2(sameOnScreen(shown.number.height(), reference.number.height()),
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(shown.number.height())
                                .arg(reference.number.height())));
        QVERIFY(sameOnScreen(shown.number.width(), reference.number.width()));
        QVERIFY2(sameOnScreen(shown.scaleDot, reference.scaleDot),
                 qPrintable(
                     QStringLiteral("%1 against %2").arg(shown.scaleDot).arg(reference.scaleDot)));
    }

    void fillReadsTheOpacityLast()
    {
        // The fill keeps the colour at alpha 128.
        QCOMPARE(FloraOutline::fillColor(QStringLiteral("#ff0000")), QColor(255, 0, 0, 128));
        // An empty colour falls back to light green, 0x90ee90.
        QCOMPARE(FloraOutline::fillColor(QString()), QColor(0x90, 0xee, 0x90, 128));
        // The three-digit form is expanded, so #0f0 becomes pure green.
        QCOMPARE(FloraOutline::fillColor(QStringLiteral("#0f0")), QColor(0, 255, 0, 128));
    }

    void outlinesDrawnInTheGroupColour()
    {
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Rectangle);
        rig.drag({100, 100}, {{300, 300}});
        const QColor group = QColor::fromString(lastFlora(rig).groupColor);
        // (150,250) lies inside the rectangle and away from the centre disc.
        const QColor inside = rig.frame().pixelColor(rig.at({150, 250}));
        const QColor photo = FloraLayerRig::kPhoto;
        // Half the group colour over the grey photo.
        QVERIFY2(qAbs(inside.red() - (group.red() + photo.red()) / 2) <= 3 &&
                     qAbs(inside.green() - (group.green() + photo.green()) / 2) <= 3 &&
                     qAbs(inside.blue() - (group.blue() + photo.blue()) / 2) <= 3,
                 qPrintable(inside.name()));
        // The number disc at the centre is white around the number.
        const QImage frame = rig.frame();
        int white = 0;
        // These points are 4 from the centre (200,200). At least one must be white, since the
        // number covers part of the disc.
        for (const QPointF &point : {QPointF(204, 200), QPointF(196, 200), QPointF(200, 204)})
            white += frame.pixelColor(rig.at(point)) == QColor(Qt::white);
        QVERIFY(white >= 1);
        // (210,210) is about 14 from the centre, beyond the disc.
        QVERIFY(frame.pixelColor(rig.at({210, 210})) != QColor(Qt::white));
    }

    // An outline drawn through (200, 200) twice crosses itself there and gets a red ring
    // around that point; the square drawn through the same corners does not.
    void crossingRingedInRed_data()
    {
        QTest::addColumn<QList<QPointF>>("through");
        QTest::addColumn<bool>("ringed");
        // From the press at (100,100), these points trace the square's sides.
        QTest::newRow("square") << QList<QPointF>{{300, 100}, {300, 300}, {100, 300}} << false;
        // Here the path runs from (100,100) to (300,300) and from (300,100) to (100,300), so the
        // two diagonals cross at (200,200).
        QTest::newRow("bow-tie") << QList<QPointF>{{300, 300}, {300, 100}, {100, 300}} << true;
    }
    void crossingRingedInRed()
    {
        QFETCH(QList<QPointF>, through);
        QFETCH(bool, ringed);
        FloraLayerRig rig;
        rig.readyToDraw(DrawingTool::Freehand);
        rig.drag({100, 100}, through);
        QCOMPARE(rig.store.specimens().size(), 1);
        const QImage frame = rig.frame();
        int red = 0;
        // 36 angles at radii 11, 12 and 13 sample 108 pixels around the crossing. A ring needs at
        // least 10 red pixels, and the square must have none.
        for (int degrees = 0; degrees < 360; degrees += 10) {
            const double angle = qDegreesToRadians(double(degrees));
            for (double radius : {11.0, 12.0, 13.0}) {
                const QColor pixel = frame.pixelColor(rig.at(
                    QPointF(200 + radius * std::cos(angle), 200 + radius * std::sin(angle))));
                red += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
            }
        }
        QVERIFY2(ringed ? red >= 10 : red == 0, qPrintable(QString::number(red)));
    }
};

DUVUVED_TEST(FloraLayerTest)
#include "tst_FloraLayer.moc"
