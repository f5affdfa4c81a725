#include "TestRegistry.h"

#include "ColorNear.h"

#include "FaunaLayerRig.h"

#include "canvas/LayerMouseEvent.h"
#include "specimens/fauna/FaunaColors.h"
#include "specimens/fauna/FaunaMarkGeometry.h"

#include <QSignalSpy>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Channels within `tolerance` of each other.

// `color` at half opacity over the grey photo.
QColor overPhoto(const QColor &color)
{
    const QColor photo = FaunaLayerRig::kPhoto;
    return QColor((color.red() + photo.red() + 1) / 2, (color.green() + photo.green() + 1) / 2,
                  (color.blue() + photo.blue() + 1) / 2);
}

// What a marker measures in widget pixels in a view.
struct MarkOnScreen
{
    int disc = 0;     // across
    QSize label;      // the hovered label's ink
    int labelGap = 0; // from the centre to the label's ink, across
    int hitReach = 0; // the farthest a pointer right of the centre still hits it
};

MarkOnScreen markOnScreen(const ScreenView &view)
{
    FaunaLayerRig rig(view);
    rig.chooseSpecies();
    const QSizeF sight = photoInSight(rig.canvas->pixelSize(), view.zoom);
    const QPointF point(sight.width() / 4, sight.height() / 3);
    rig.click(point);
    MarkOnScreen mark;
    const QPoint centre = rig.at(point);
    // The disc's ink around its centre: the number on it may blend into a grey of the photo's.
    mark.disc = inkBox(rig.frame(), QRect(centre - QPoint(30, 30), centre + QPoint(30, 30)),
                       [](const QColor &c) { return !near(c, FaunaLayerRig::kPhoto, 30); })
                    .width();
    for (int reach = 1; reach < 40; ++reach) {
        const QPoint at = rig.canvas->mapTo(&rig.window, centre + QPoint(reach, 0));
        if (!rig.layer()->getSpecimenAtCoords(at.x(), at.y(),
                                              rig.canvas->layerSystem().renderContext()))
            break;
        mark.hitReach = reach;
    }
    rig.hover(point);
    const QRect label =
        inkBox(rig.frame(), QRect(centre + QPoint(11, -60), centre + QPoint(400, -2)),
               [](const QColor &c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; });
    mark.label = label.size();
    mark.labelGap = label.left() - centre.x();
    return mark;
}

} // namespace

// The fauna layer on a real canvas over a real store: the hit test and the sizes on the
// screen, the colours, what a click does, and the markers it paints.
class FaunaLayerTest : public QObject
{
    Q_OBJECT
private slots:
    void hitRadiusIsOnTheScreen_data()
    {
        // Widget pixels per canvas unit.
        QTest::addColumn<double>("screenScale");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("hit");
        QTest::newRow("scale 1, 15") << 1.0 << 15.0 << true;
        QTest::newRow("scale 1, 15.1") << 1.0 << 15.1 << false;
        QTest::newRow("scale 2, 7.5") << 2.0 << 7.5 << true;
        QTest::newRow("scale 2, 7.6") << 2.0 << 7.6 << false;
        QTest::newRow("scale 0.5, 30") << 0.5 << 30.0 << true;
        QTest::newRow("scale 0.5, 30.1") << 0.5 << 30.1 << false;
    }
    void hitRadiusIsOnTheScreen()
    {
        QFETCH(double, screenScale);
        QFETCH(double, distance);
        QFETCH(bool, hit);
        const QList<Specimen> specimens{faunaSpecimen({100, 100})};
        const qsizetype found =
            FaunaMarkGeometry::specimenAt(specimens, QPointF(100, 100 + distance), screenScale);
        QCOMPARE(found, hit ? 0 : -1);
    }

    void overlappingMarkersHitTheLatest()
    {
        Specimen first = faunaSpecimen({100, 100});
        first.id = QStringLiteral("first");
        Specimen second = faunaSpecimen({108, 100});
        second.id = QStringLiteral("second");
        Specimen flora = floraSpecimen(squareShape(40, 90, 90));
        const QList<Specimen> specimens{first, second, flora};
        QCOMPARE(FaunaMarkGeometry::specimenAt(specimens, {104, 100}, 1), 1);
        QCOMPARE(FaunaMarkGeometry::specimenAt(specimens, {90, 100}, 1), 0);
        // Flora outlines are not markers.
        QCOMPARE(FaunaMarkGeometry::specimenAt(specimens, {125, 125}, 1), -1);
    }

    // A marker's disc, its hit area and its hovered label read the same size in widget pixels
    // whatever the window the photo was opened in, the window it is shown in and the zoom.
    void markersKeepTheirSizeOnScreen_data() { addScreenViewRows(); }
    void markersKeepTheirSizeOnScreen()
    {
        QFETCH(ScreenView, view);
        const MarkOnScreen reference = markOnScreen({});
        // Radius 8 and an outline 2 wide: 18 pixels across.
        QVERIFY2(sameOnScreen(reference.disc, 18), qPrintable(QString::number(reference.disc)));
        QCOMPARE(reference.hitReach, 15);
        const MarkOnScreen shown = markOnScreen(view);
        QVERIFY2(sameOnScreen(shown.disc, reference.disc),
                 qPrintable(QStringLiteral("%1 against %2").arg(shown.disc).arg(reference.disc)));
        QVERIFY2(sameOnScreen(shown.label.height(), reference.label.height()),
                 qPrintable(QStringLiteral("%1 against %2")
                                .arg(shown.label.height())
                                .arg(reference.label.height())));
        QVERIFY(sameOnScreen(shown.label.width(), reference.label.width()));
        QVERIFY(sameOnScreen(shown.labelGap, reference.labelGap));
        // The centre is rounded to a whole pixel: the reach may read a pixel short.
        QVERIFY2(sameOnScreen(shown.hitReach, reference.hitReach),
                 qPrintable(
                     QStringLiteral("%1 against %2").arg(shown.hitReach).arg(reference.hitReach)));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("groupColor");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("fillColor");
        QTest::newRow("none") << QString() << "#80808080"
                              << "#ffffff" << QColor(128, 128, 128, 128);
        QTest::newRow("light") << "#FFEAA7"
                               << "#FFEAA780"
                               << "#000000" << QColor(255, 234, 167, 128);
        QTest::newRow("dark") << "#1565c0"
                              << "#1565c080"
                              << "#ffffff" << QColor(21, 101, 192, 128);
        // 0.299 × 153 + 0.587 × 153 + 0.114 × 153 = 153, exactly 0.6 of 255: not above it.
        QTest::newRow("at the threshold") << "#999999"
                                          << "#99999980"
                                          << "#ffffff" << QColor(153, 153, 153, 128);
        QTest::newRow("just above") << "#9a9a9a"
                                    << "#9a9a9a80"
                                    << "#000000" << QColor(154, 154, 154, 128);
        QTest::newRow("short form") << "#fff"
                                    << "#fff80"
                                    << "#ffffff" << QColor();
        QTest::newRow("named") << "yellow"
                               << "yellow"
                               << "#ffffff" << QColor(Qt::yellow);
    }
    void colours()
    {
        QFETCH(QString, groupColor);
        QFETCH(QString, fill);
        QFETCH(QString, text);
        QFETCH(QColor, fillColor);
        Specimen specimen = faunaSpecimen();
        specimen.groupColor = groupColor;
        const QString base = FaunaColors::baseColor(specimen);
        QCOMPARE(FaunaColors::lightenColor(base), fill);
        QCOMPARE(FaunaColors::getSmartTextColor(base), text);
        const QColor parsed = FaunaColors::parse(FaunaColors::lightenColor(base));
        QCOMPARE(parsed.isValid(), fillColor.isValid());
        if (fillColor.isValid())
            QCOMPARE(parsed.rgba(), fillColor.rgba());
    }

    void clickMarksWithTheChosenSpeciesAsOneStep()
    {
        FaunaLayerRig rig;
        rig.chooseSpecies();
        rig.click({200, 150});
        rig.click({400, 300});
        const QList<Specimen> &specimens = rig.store.specimens();
        QCOMPARE(specimens.size(), 2);
        const SpecimenTemplate current = *rig.store.currentSpecimen();
        QCOMPARE(specimens.at(1).speciesName, current.speciesName);
        QCOMPARE(specimens.at(1).groupId, current.groupId);
        QCOMPARE(specimens.at(1).groupColor, current.groupColor);
        QCOMPARE(specimens.at(1).abundance, std::optional<int>(1));
        QCOMPARE(specimens.at(1).roiIndex, 2);
        QCOMPARE(std::get<QList<QPointF>>(specimens.at(1).coordinates),
                 QList<QPointF>{QPointF(400, 300)});
        rig.store.undo();
        QCOMPARE(rig.store.specimens().size(), 1);
    }

    void clickOnAMarkerRemovesItEvenWithASpeciesChosen()
    {
        FaunaLayerRig rig;
        rig.chooseSpecies();
        rig.click({200, 150});
        rig.click({300, 150});
        QCOMPARE(rig.store.specimens().size(), 2);
        // 12 px off the first marker: within reach, so it goes and nothing is added.
        rig.click({212, 150});
        QCOMPARE(rig.store.specimens().size(), 1);
        QCOMPARE(rig.store.specimens().at(0).roiIndex, 2);
        rig.store.undo();
        QCOMPARE(numbersOf(rig.store.specimens()), (QList<int>{1, 2}));
    }

    void markerRemovedBeforeASpeciesIsChosen()
    {
        // Earlier work, no species chosen: the table draws the layer without giving it the
        // mouse, and the layer takes it anyway to remove markers.
        FaunaLayerRig rig;
        Specimen first = faunaSpecimen({200, 150});
        first.id = QStringLiteral("first");
        Specimen second = faunaSpecimen({400, 300});
        second.id = QStringLiteral("second");
        rig.store.setSpecimens({first, second});
        rig.setStep(WorkflowStep::ImageLoaded);
        QVERIFY(rig.layer()->isEnabled());
        QVERIFY(rig.layer()->capturesMouseEvents());
        rig.click({600, 500}); // nothing there, nothing to mark with
        QCOMPARE(rig.store.specimens().size(), 2);
        rig.click({400, 305});
        QCOMPARE(rig.store.specimens().size(), 1);
        QVERIFY(rig.store.canUndo());
    }

    void clickWithNothingToDoIsNotHandled()
    {
        FaunaLayerRig rig;
        rig.setStep(WorkflowStep::ImageLoaded);
        FaunaLayer *layer = rig.layer();
        QVERIFY(!layer->capturesMouseEvents());
        const QPoint at = rig.canvas->mapTo(&rig.window, rig.at({200, 150}));
        const LayerMouseEvent event{double(at.x()), double(at.y()), 1};
        QVERIFY(!layer->onMouseDown(event, rig.canvas->layerSystem().renderContext()));
        // Capturing by the table alone still adds nothing without a species.
        layer->setCapturesMouse(true);
        QVERIFY(!layer->onMouseDown(event, rig.canvas->layerSystem().renderContext()));
        QVERIFY(rig.store.specimens().isEmpty());
        QVERIFY(!rig.store.canUndo());
    }

    void hoverSetsCursorAndRedrawsOnlyOnChange()
    {
        FaunaLayerRig rig;
        rig.chooseSpecies();
        rig.click({200, 150});
        rig.frame();
        LayerSystem &layers = rig.canvas->layerSystem();
        QSignalSpy areas(&layers, &LayerSystem::redrawAreaRequested);
        QSignalSpy redraws(&layers, &LayerSystem::redrawRequested);
        rig.hover({205, 150});
        QCOMPARE(rig.layer()->hoveredSpecimenId(), rig.store.specimens().at(0).id);
        QCOMPARE(rig.canvas->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(redraws.size(), 0);
        QCOMPARE(areas.size(), 1);
        // Only the marker and its label are painted again: the disc, and the label that starts
        // 15 right and 10 up of the point and runs on to the right.
        const QRegion area = areas.at(0).at(0).value<QRegion>();
        for (const QPointF corner :
             {QPointF(191, 141), QPointF(209, 159), QPointF(216, 139), QPointF(260, 130)})
            QVERIFY2(area.contains(rig.at(corner)), qPrintable(QString::number(corner.x())));
        QVERIFY(area.boundingRect().width() < 400 && area.boundingRect().height() < 60);
        rig.hover({206, 151});
        QCOMPARE(areas.size() + redraws.size(), 1);
        rig.hover({400, 400});
        QVERIFY(rig.layer()->hoveredSpecimenId().isEmpty());
        QCOMPARE(rig.canvas->cursor().shape(), Qt::CrossCursor);
        QCOMPARE(areas.size(), 2);
        QCOMPARE(areas.at(1).at(0).value<QRegion>(), area);
        rig.store.setSelectedSpeciesId(std::nullopt);
        rig.hover({410, 400});
        QCOMPARE(rig.canvas->cursor().shape(), Qt::ArrowCursor);
    }

    // The label of the marker under the pointer goes when the pointer leaves the canvas, and
    // only what it covered is painted again.
    void hoverEndsWhenThePointerLeaves()
    {
        FaunaLayerRig rig;
        rig.chooseSpecies();
        rig.click({200, 150});
        rig.hover({200, 150});
        QVERIFY(!rig.layer()->hoveredSpecimenId().isEmpty());
        QVERIFY(near(rig.pixel(rig.frame(), {200, 158}), Qt::white, 40));
        QSignalSpy areas(&rig.canvas->layerSystem(), &LayerSystem::redrawAreaRequested);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(rig.canvas, &leave);
        QVERIFY(rig.layer()->hoveredSpecimenId().isEmpty());
        QCOMPARE(areas.size(), 1);
        QVERIFY(near(rig.pixel(rig.frame(), {200, 158}), Qt::black, 40));
    }

    void markersShowTheGroupColourAndTheHoveredOutline()
    {
        FaunaLayerRig rig;
        rig.chooseSpecies();
        rig.click({200, 150});
        const QColor group = QColor::fromString(rig.store.specimens().at(0).groupColor);
        QImage frame = rig.frame();
        // Inside the disc, clear of the number; the outline at radius 8; the photo beyond.
        QVERIFY(near(rig.pixel(frame, {195, 147}), overPhoto(group)));
        QVERIFY(near(rig.pixel(frame, {200, 158}), Qt::black, 40));
        QVERIFY(near(rig.pixel(frame, {200, 162}), FaunaLayerRig::kPhoto));
        rig.hover({200, 150});
        frame = rig.frame();
        QVERIFY(near(rig.pixel(frame, {200, 158}), Qt::white, 40));
        QVERIFY(near(rig.pixel(frame, {195, 147}), overPhoto(group)));
        // Not drawn while the layer is off (categories mode).
        rig.canvas->setLayerInputs({AnalysisMode::Categories, WorkflowStep::ImageLoaded});
        QVERIFY(near(rig.pixel(rig.frame(), {195, 147}), FaunaLayerRig::kPhoto));
    }

    void paintingOnlyWhatChangedMatchesAFreshPainting()
    {
        FaunaLayerRig rig;
        rig.chooseSpecies();
        rig.zoom.setZoomLevel(1.5);
        rig.zoom.setPanOffset({-40, -30});
        // Overlapping markers, some of them removed, hovered, added back by undo.
        for (const QPointF at : {QPointF(200, 150), QPointF(210, 156), QPointF(224, 150),
                                 QPointF(300, 200), QPointF(309, 205), QPointF(120, 100)}) {
            rig.click(at);
            rig.frame();
        }
        const int full = rig.painter().fullRenders();
        rig.click({210, 156}); // removes the second
        rig.frame();
        rig.hover({224, 150});
        rig.frame();
        rig.hover({300, 200});
        rig.frame();
        rig.store.undo(); // the second comes back, between the first and the third
        rig.frame();
        rig.store.redo();
        rig.frame();
        rig.store.undo();
        const QImage partial = rig.frame();
        QCOMPARE(rig.painter().fullRenders(), full);
        QVERIFY(rig.painter().partialRenders() >= 6);

        // A view change and back paints everything afresh, for the same view.
        const QPointF pan = rig.zoom.panOffset();
        rig.zoom.setPanOffset(pan + QPointF(1, 0));
        rig.frame();
        rig.zoom.setPanOffset(pan);
        rig.hover({300, 200}); // the rebuilt layer has no hovered specimen of its own
        const QImage fresh = rig.frame();
        QVERIFY(rig.painter().fullRenders() > full);
        QCOMPARE(partial, fresh);
    }

    void markersFollowZoomAndPan()
    {
        FaunaLayerRig rig;
        rig.chooseSpecies();
        rig.click({200, 150});
        const QColor group = QColor::fromString(rig.store.specimens().at(0).groupColor);
        rig.zoom.setZoomLevel(2);
        rig.zoom.setPanOffset({-150, -100});
        // The disc keeps its size on the screen: 8 widget pixels, 4 canvas units here.
        const QImage frame = rig.frame();
        QVERIFY(near(rig.pixel(frame, {197.5, 150}), overPhoto(group)));
        QVERIFY(near(rig.pixel(frame, {196, 150}), Qt::black, 40));
        // And a click on it, in the new view, removes it.
        rig.click({203, 150});
        QVERIFY(rig.store.specimens().isEmpty());
    }
};

DUVUVED_TEST(FaunaLayerTest)
#include "tst_FaunaLayer.moc"
