/*
 * Checks the save and load rules and how the side panel footer reflects them. Table-driven cases
 * feed a SaveState into canSave and cannotSaveReasonId and compare the resolved reason with
 * English message text. Hand-built AnalysisData goes into loadedWorkflowStep and
 * loadedSelectionLocks to pin down which workflow step and selection lock a loaded file restores.
 * Fixture-based tests change the holders one at a time and watch the footer's save button and
 * reason follow, including after a language switch.
 */
#include "TestRegistry.h"
#include "tst_SaveLoadFixture.h"

#include "app/sidepanel/PanelFooter.h"
#include "base/widgets/ActionButton.h"
#include "files/AnalysisApplier.h"
#include "files/CanSave.h"
#include "specimens/geometry/ShapeBuilders.h"

#include <QSignalSpy>

using namespace duvuved;
using namespace duvuved::test;

// Registers WorkflowStep as a metatype so it can serve as a QTest data column and be read back
// with QFETCH in loadedStep.
Q_DECLARE_METATYPE(duvuved::WorkflowStep)

class SaveLoadRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void canSaveAndItsReason_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<AnalysisMode>("mode");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("specimens");
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<QString>("reason");
        const auto C = AnalysisMode::Categories;
        const auto Fa = AnalysisMode::Fauna;
        const auto Fl = AnalysisMode::Flora;
        // The station check comes first: a whitespace-only or empty station gives the station
        // reason whatever the mode, counts or calibration.
        QTest::newRow("blank station")
            << "  " << C << 5 << 0 << false << "Please enter a station name to save";
        QTest::newRow("no station, fauna")
            << "" << Fa << 0 << 3 << true << "Please enter a station name to save";
        // Categories mode looks only at cells, so the next row with 0 cells and 4 specimens is
        // still blocked.
        QTest::newRow("categories, cells") << "S1" << C << 1 << 0 << false << "";
        QTest::newRow("categories, no cell but specimens")
            << "S1" << C << 0 << 4 << true << "Please categorize some cells to save";
        QTest::newRow("fauna, specimens") << "S1" << Fa << 0 << 1 << false << "";
        // Fauna mode ignores cells, so 9 painted cells still give the fauna reason.
        QTest::newRow("fauna, none")
            << "S1" << Fa << 9 << 0 << false << "Please identify some fauna specimens to save";
        // Padding around a real name still counts as a station.
        QTest::newRow("flora, calibrated with specimens") << " S1 " << Fl << 0 << 2 << true << "";
        QTest::newRow("flora, calibrated, none")
            << "S1" << Fl << 0 << 0 << true << "Please identify some flora specimens to save";
        // Flora without calibration gets one combined reason whether or not specimens exist, while
        // calibrated flora with no specimens gets the narrower reason above.
        QTest::newRow("flora, specimens but not calibrated")
            << "S1" << Fl << 0 << 2 << false
            << "Scale calibration and flora specimens required to save";
        QTest::newRow("flora, nothing") << "S1" << Fl << 0 << 0 << false
                                        << "Scale calibration and flora specimens required to save";
    }
    void canSaveAndItsReason()
    {
        QFETCH(QString, station);
        QFETCH(AnalysisMode, mode);
        QFETCH(int, cells);
        QFETCH(int, specimens);
        QFETCH(bool, calibrated);
        QFETCH(QString, reason);
        const SaveState state{station, mode, cells, specimens, calibrated};
        // Saving must be allowed exactly when the expected reason is empty.
        QCOMPARE(canSave(state), reason.isEmpty());
        Messages messages;
        // Loads the English catalogue so the id resolves to the table's text; an empty id maps to
        // a null QString, which compares equal to the empty expected reason.
        messages.load(QStringLiteral("en"));
        const QString id = cannotSaveReasonId(state);
        QCOMPARE(id.isEmpty() ? QString() : messages.text(id), reason);
    }

    // The footer follows the holders: blanks are no station, and in fauna mode a flora
    // specimen is enough.
    void footerFollowsTheHolders()
    {
        // A fresh fixture is in categories mode with no station, so save starts disabled with the
        // station reason.
        SaveLoadFixture f;
        PanelFooter *footer = f.panel->footer();
        QVERIFY(!footer->saveButton()->isEnabled());
        QCOMPARE(footer->saveBlockedReason(),
                 QStringLiteral("Please enter a station name to save"));

        f.categories.setStation(QStringLiteral("  "));
        QVERIFY(!footer->saveButton()->isEnabled());
        QCOMPARE(footer->saveBlockedReason(),
                 QStringLiteral("Please enter a station name to save"));

        f.categories.setStation(QStringLiteral("S1"));
        QCOMPARE(footer->saveBlockedReason(),
                 QStringLiteral("Please categorize some cells to save"));
        f.paintCells(1);
        QVERIFY(footer->saveButton()->isEnabled());

        f.setMode(AnalysisMode::Fauna);
        QVERIFY(!footer->saveButton()->isEnabled());
        QCOMPARE(footer->saveBlockedReason(),
                 QStringLiteral("Please identify some fauna specimens to save"));
        // A flora specimen satisfies fauna mode, so the footer here counts specimens of any type.
        Specimen alga;
        alga.type = SpecimenType::Flora;
        alga.speciesName = QStringLiteral("Ulva");
        alga.coordinates = createCircleShape({100, 100}, 10);
        f.specimens.addSpecimen(alga);
        QVERIFY(footer->saveButton()->isEnabled());

        // Flora keeps the specimen but has no calibration, so save is blocked again; loading stays
        // enabled throughout.
        f.setMode(AnalysisMode::Flora);
        QVERIFY(!footer->saveButton()->isEnabled());
        QCOMPARE(footer->saveBlockedReason(),
                 QStringLiteral("Scale calibration and flora specimens required to save"));
        QVERIFY(footer->loadButton()->isEnabled());
    }

    void reasonFollowsTheLanguage()
    {
        SaveLoadFixture f;
        // Only the catalogue changes, so the French text proves the footer re-resolves its reason
        // on a language switch.
        QVERIFY(f.messages.load(QStringLiteral("fr")));
        QCOMPARE(f.panel->footer()->saveBlockedReason(),
                 QStringLiteral("Veuillez donner un nom de station pour l'enregistrer"));
    }

    void loadedStep_data()
    {
        QTest::addColumn<AnalysisMode>("mode");
        QTest::addColumn<bool>("userQuadrat");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("cells");
        QTest::addColumn<bool>("specimens");
        QTest::addColumn<bool>("calibrated");
        QTest::addColumn<WorkflowStep>("step");
        QTest::addColumn<bool>("locks");
        const auto C = AnalysisMode::Categories;
        const auto Fa = AnalysisMode::Fauna;
        const auto Fl = AnalysisMode::Flora;
        using S = WorkflowStep;
        // In categories mode the step climbs with what the file holds: user quadrat, multi-row
        // grid and cells give AnalysisComplete; without cells, GridConfigured.
        QTest::newRow("categories: quadrat, grid, cells")
            << C << true << 15 << true << false << false << S::AnalysisComplete << true;
        QTest::newRow("categories: quadrat, grid")
            << C << true << 15 << false << false << false << S::GridConfigured << true;
        // A 1-row grid does not count as configured, so the step stops at AreaLocked; the lock
        // holds here with cells but not in the next row without them.
        QTest::newRow("categories: quadrat, 1-row grid, cells")
            << C << true << 1 << true << false << false << S::AreaLocked << true;
        QTest::newRow("categories: quadrat only")
            << C << true << 1 << false << false << false << S::AreaLocked << false;
        // Without a user quadrat, categories mode falls back to ImageLoaded even with cells, and
        // nothing locks.
        QTest::newRow("categories: whole image, cells")
            << C << false << 15 << true << false << false << S::ImageLoaded << false;
        QTest::newRow("fauna: specimens")
            << Fa << false << 1 << false << true << false << S::AnalysisComplete << false;
        // Calibration alone leaves fauna at ImageLoaded but takes flora to ScaleCalibrated.
        QTest::newRow("fauna: calibrated only")
            << Fa << false << 1 << false << false << true << S::ImageLoaded << false;
        QTest::newRow("flora: calibrated only")
            << Fl << false << 1 << false << false << true << S::ScaleCalibrated << false;
        QTest::newRow("flora: quadrat, grid, specimens")
            << Fl << true << 15 << true << true << true << S::AnalysisComplete << true;
    }
    void loadedStep()
    {
        QFETCH(AnalysisMode, mode);
        QFETCH(bool, userQuadrat);
        QFETCH(int, rows);
        QFETCH(bool, cells);
        QFETCH(bool, specimens);
        QFETCH(bool, calibrated);
        QFETCH(WorkflowStep, step);
        QFETCH(bool, locks);
        AnalysisData data;
        // The area is sized, so only the metadata flag decides whether it is a user quadrat; the
        // empty-area case is in emptyQuadratNeverLocks.
        data.selectionArea = SelectionArea{10, 10, 100, 100};
        data.selectionMetadata = AnalysisData::SelectionMetadata{userQuadrat};
        data.gridDimensions = GridDimensions{rows, rows};
        // Both containers are set even when empty, so rows contrast empty with filled, never
        // absent.
        data.categories = QMap<int, QString>();
        if (cells)
            data.categories->insert(1, QStringLiteral("c"));
        data.specimens = QList<Specimen>();
        if (specimens)
            data.specimens->append(Specimen{});
        if (calibrated)
            data.scaleCalibration = ScaleCalibration{31.62, 100, QStringLiteral("cm"), true, {}, {}, {31.62, 31.62}};
        QCOMPARE(loadedWorkflowStep(mode, data), step);
        QCOMPARE(loadedSelectionLocks(data), locks);
    }

    // A quadrat of no size is not a user's quadrat, whatever the file says.
    void emptyQuadratNeverLocks()
    {
        AnalysisData data;
        // Zero width overrides the stored wasUserDefined true: no lock, and categories mode drops
        // to ImageLoaded despite the 15-row grid and a cell.
        data.selectionArea = SelectionArea{10, 10, 0, 100};
        data.selectionMetadata = AnalysisData::SelectionMetadata{true};
        data.gridDimensions = GridDimensions{15, 15};
        data.categories = QMap<int, QString>{{1, QStringLiteral("c")}};
        QVERIFY(!loadedSelectionLocks(data));
        QCOMPARE(loadedWorkflowStep(AnalysisMode::Categories, data), WorkflowStep::ImageLoaded);
        data.selectionArea->width = 5;
        // A sized area with no metadata also does not lock, so missing metadata counts as not
        // user-defined.
        data.selectionMetadata.reset();
        QVERIFY(!loadedSelectionLocks(data));
    }
};

// Registers the class with the project's test runner; the moc include supplies the Q_OBJECT code
// for a class defined in a .cpp file.
DUVUVED_TEST(SaveLoadRulesTest)
#include "tst_SaveLoadRules.moc"
