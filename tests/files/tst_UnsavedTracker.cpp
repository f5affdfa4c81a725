/*
 * Tests UnsavedTracker, which watches the holders a SaveLoadFixture exposes and tells whether the
 * analysis differs from the point last marked saved. The Change enum names each kind of edit a
 * file keeps, and makeChange applies one of them to the fixture. The tests check several rules:
 * each kept edit makes the analysis unsaved and markSaved clears it, with unsavedChanged emitted
 * at each flip. Returning to the saved content, by undo or by hand, counts as saved. Choices a
 * file does not keep change nothing, and nothing is unsaved until a photo is loaded.
 */
#include "TestRegistry.h"

#include "tst_SaveLoadFixture.h"

#include "files/UnsavedTracker.h"

#include <QSignalSpy>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// One value per kind of edit that a saved file keeps. Q_DECLARE_METATYPE below lets QTest data
// columns hold it.
enum class Change {
    Station,
    Cells,
    CategoryList,
    Selection,
    Lock,
    Grid,
    Rotation,
    FaunaMarker,
    FloraOutline,
    Calibration,
    CustomGroup,
};

Specimen faunaMarker()
{
    Specimen specimen;
    specimen.type = SpecimenType::Fauna;
    specimen.speciesName = QStringLiteral("Asterias rubens");
    specimen.coordinates = QList<QPointF>{{120, 80}};
    specimen.abundance = 1;
    return specimen;
}

Specimen floraOutline()
{
    Specimen specimen;
    specimen.type = SpecimenType::Flora;
    specimen.speciesName = QStringLiteral("Ulva lactuca");
    ShapeCoordinates shape;
    shape.shapeType = QStringLiteral("CIRCLE");
    shape.x = 200;
    shape.y = 150;
    shape.radius = 30;
    specimen.coordinates = shape;
    return specimen;
}

// Applies exactly one edit of the given kind, with values that differ from the fixture's starting
// state.
void makeChange(SaveLoadFixture &f, Change change)
{
    switch (change) {
    case Change::Station:
        f.categories.setStation(QStringLiteral("S7"));
        break;
    case Change::Cells:
        f.paintCells(3);
        break;
    case Change::CategoryList: {
        QList<Category> list = f.categories.categories();
        // The new category is appended to the existing list, so the list changes by exactly one
        // entry.
        list.append(Category{QStringLiteral("0b7e2a4c-1111-4222-8333-944455556666"),
                             QStringLiteral("Sand ripples"), QStringLiteral("#ffcc00")});
        f.categories.setCategories(list);
        break;
    }
    case Change::Selection:
        f.selection.setSelection(SelectionArea{10, 20, 300, 200});
        break;
    case Change::Lock:
        // everyKindOfChangeIsUnsaved gives the fixture a selection before tracking starts, so for
        // this case only the lock differs from the saved point.
        f.selection.setIsLocked(true);
        break;
    case Change::Grid:
        f.grid.setGrid(GridDimensions{10, 12});
        break;
    case Change::Rotation:
        f.image.setImageRotation(90);
        break;
    case Change::FaunaMarker:
        // The mode is set before adding, as the analysis would be in that mode when the user
        // places the specimen.
        f.setMode(AnalysisMode::Fauna);
        f.specimens.addSpecimen(faunaMarker());
        break;
    case Change::FloraOutline:
        f.setMode(AnalysisMode::Flora);
        f.specimens.addSpecimen(floraOutline());
        break;
    case Change::Calibration: {
        ScaleCalibration calibration;
        calibration.isCalibrated = true;
        calibration.referenceLength = 31.62;
        calibration.pixelLength = 400;
        calibration.scaleLinePoints = {QPointF(0, 0), QPointF(400, 0)};
        // A complete calibration, unlike the half-drawn scale line that
        // choicesThatAreNotKeptChangeNothing expects to be ignored.
        f.specimens.setScaleCalibration(calibration);
        break;
    }
    case Change::CustomGroup: {
        SpeciesGroup group;
        group.id = QStringLiteral("5a1d0c7e-2222-4333-8444-955566667777");
        group.name = QStringLiteral("Sponges");
        group.type = QStringLiteral("fauna");
        group.color = QStringLiteral("#aa7700");
        f.species.setCustomGroups({group});
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(Change)

// Whether the analysis differs from the one last saved or loaded.
class UnsavedTrackerTest : public QObject
{
    Q_OBJECT
private slots:
    void everyKindOfChangeIsUnsaved_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("station") << Change::Station;
        QTest::newRow("categorised cells") << Change::Cells;
        QTest::newRow("category list") << Change::CategoryList;
        QTest::newRow("selection") << Change::Selection;
        QTest::newRow("lock") << Change::Lock;
        QTest::newRow("grid") << Change::Grid;
        QTest::newRow("rotation") << Change::Rotation;
        QTest::newRow("fauna marker") << Change::FaunaMarker;
        QTest::newRow("flora outline") << Change::FloraOutline;
        QTest::newRow("calibration") << Change::Calibration;
        QTest::newRow("custom species group") << Change::CustomGroup;
    }

    void everyKindOfChangeIsUnsaved()
    {
        QFETCH(Change, change);
        SaveLoadFixture f;
        if (change == Change::Lock)
            f.selection.setSelection(SelectionArea{10, 20, 300, 200});
        // The tracker is built after the fixture is set up, so everything up to here is the saved
        // point.
        UnsavedTracker tracker(f.holders());
        QSignalSpy unsaved(&tracker, &UnsavedTracker::unsavedChanged);
        QVERIFY(!tracker.isUnsaved());

        makeChange(f, change);
        QVERIFY(tracker.isUnsaved());
        // A single edit emits unsavedChanged once, carrying true.
        QCOMPARE(unsaved.size(), 1);
        QCOMPARE(unsaved.first().first().toBool(), true);

        tracker.markSaved();
        QVERIFY(!tracker.isUnsaved());
        // markSaved emits unsavedChanged again, this time turning it off.
        QCOMPARE(unsaved.size(), 2);
    }

    // Switching modes, choosing a species or a tool, or drawing half a scale line is not
    // part of what a file keeps.
    void choicesThatAreNotKeptChangeNothing()
    {
        SaveLoadFixture f;
        UnsavedTracker tracker(f.holders());
        f.setMode(AnalysisMode::Flora);
        f.specimens.setDrawingTool(DrawingTool::Polygon);
        f.specimens.setIsDrawingScale(true);
        f.specimens.addScalePoint(QPointF(10, 10));
        // Picking the current category to paint with is a choice, not a change to any cell.
        f.categories.setCategory(f.categories.categories().first());
        QVERIFY(!tracker.isUnsaved());
    }

    void undoBackToTheSavedPointIsSaved()
    {
        SaveLoadFixture f;
        UnsavedTracker tracker(f.holders());
        f.paintCells(2);
        tracker.markSaved();

        f.paintCells(5);
        QVERIFY(tracker.isUnsaved());
        // One undo returns to the saved content, so the analysis is saved again, and redo leaves
        // it once more.
        f.history.undo();
        QVERIFY(!tracker.isUnsaved());
        f.history.redo();
        QVERIFY(tracker.isUnsaved());

        // Further back than the saved point is a change again.
        f.history.undo();
        f.history.undo();
        // Two undos go past the saved point to before the two painted cells, which differs from
        // what was saved.
        QVERIFY(tracker.isUnsaved());
    }

    void undoOfSpecimensBackToTheSavedPointIsSaved_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("fauna") << Change::FaunaMarker;
        QTest::newRow("flora") << Change::FloraOutline;
    }

    void undoOfSpecimensBackToTheSavedPointIsSaved()
    {
        QFETCH(Change, change);
        SaveLoadFixture f;
        UnsavedTracker tracker(f.holders());
        makeChange(f, change);
        tracker.markSaved();
        makeChange(f, change);
        QVERIFY(tracker.isUnsaved());
        // Undoing the second specimen leaves the same specimens as at the saved point.
        f.specimens.undo();
        QVERIFY(!tracker.isUnsaved());
    }

    void aChangeUndoneByHandIsSavedAgain()
    {
        SaveLoadFixture f;
        UnsavedTracker tracker(f.holders());
        f.categories.setStation(QStringLiteral("S7"));
        tracker.markSaved();
        f.categories.setStation(QStringLiteral("S78"));
        QVERIFY(tracker.isUnsaved());
        // Setting the station back to S7 by hand matches the saved content, even though history
        // moved forward.
        f.categories.setStation(QStringLiteral("S7"));
        QVERIFY(!tracker.isUnsaved());
    }

    // Without a photo nothing can be saved, so nothing is unsaved; the work counts once a
    // photo is there.
    void nothingIsUnsavedWithoutAPhoto()
    {
        // The false argument builds the fixture without a photo.
        SaveLoadFixture f(false);
        UnsavedTracker tracker(f.holders());
        f.categories.setStation(QStringLiteral("S7"));
        QVERIFY(!tracker.isUnsaved());
        f.loadImage(QStringLiteral("P12_quadrat.png"));
        // Once a photo is loaded, the station edit made before it counts as unsaved work.
        QVERIFY(tracker.isUnsaved());
    }

    void analysisChangedFollowsEveryChangeSavedOrNot()
    {
        SaveLoadFixture f;
        UnsavedTracker tracker(f.holders());
        QSignalSpy changed(&tracker, &UnsavedTracker::analysisChanged);
        f.categories.setStation(QStringLiteral("S7"));
        f.categories.setStation(QStringLiteral("S78"));
        // analysisChanged fires on each kept edit, even while already unsaved. The drawing tool is
        // not kept, so it adds none.
        QCOMPARE(changed.size(), 2);
        f.specimens.setDrawingTool(DrawingTool::Circle);
        QCOMPARE(changed.size(), 2);
    }
};

DUVUVED_TEST(UnsavedTrackerTest)
#include "tst_UnsavedTracker.moc"
