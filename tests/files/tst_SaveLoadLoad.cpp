#include "TestRegistry.h"

#include "../species/SpeciesTestFixture.h"
#include "FileTestIds.h"
#include "tst_SaveLoadFixture.h"

#include "base/widgets/ActionButton.h"
#include "files/AnalysisFileReader.h"
#include "files/ImageMismatchDialog.h"

#include <cmath>
#include <numbers>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Chooses how `refusedLoads` answers the file dialog.
enum class Pick { Text, Cancel, NoFile, Unreadable };

// An analysis in progress that a load would visibly change.
void workInProgress(SaveLoadFixture &f)
{
    // Each value differs from what `analysisFile` holds: station "Before" against "S7", a 10 × 10
    // grid against 15 × 15, another selection, and three cells against one. Any change the load
    // makes is therefore visible.
    f.categories.setStation(QStringLiteral("Before"));
    f.grid.setGrid({10, 10});
    f.selection.setSelection(SelectionArea{20, 20, 200, 200});
    f.paintCells(3);
}

QJsonObject storedCircle(double radius)
{
    // A flora circle at the photo centre with a radius relative to the width; 0.05 gives 40 units
    // on the 800-wide photo. The stored area is 1.
    return {{"id", "alga-1"},
            {"type", "flora"},
            {"coordinates", QJsonObject{{"type", "flora"},
                                        {"points", QJsonArray{point(0.5, 0.5)}},
                                        {"shapeType", "circle"},
                                        {"radius", radius}}},
            {"speciesName", "Ulva"},
            {"speciesId", ""},
            {"group", "Green algae"},
            {"groupId", "green"},
            {"groupColor", "#00ff00"},
            {"roiIndex", 4},
            {"createdAt", "2025-06-28T09:15:00.000Z"},
            {"area", 1}};
}

} // namespace

// Needed so `Pick` can be a test data column and fetched with `QFETCH`.
Q_DECLARE_METATYPE(Pick)

class LoadFlowTest : public QObject
{
    Q_OBJECT
private slots:
    void refusedWithoutAnImage()
    {
        SaveLoadFixture f(false);
        f.controller->load();
        QCOMPARE(f.shown,
                 (QList<ShownToast>{{"Please upload an image first before loading analysis data.",
                                     Severity::Warning}}));
        // Without an image the load stops before any dialog is opened.
        QVERIFY(f.dialogs.calls().isEmpty());
    }

    // Every refused load ends in one notification (none for a cancelled choice) and leaves
    // every holder as it was.
    void refusedLoads_data()
    {
        QTest::addColumn<Pick>("pick");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        // An empty message means no notification is expected at all.
        QTest::newRow("cancelled") << Pick::Cancel << QByteArray() << QString();
        // With native dialogs unavailable, the chooser answers instead, and it returns no file.
        QTest::newRow("no file") << Pick::NoFile << QByteArray()
                                 << "Failed to load analysis file: No file selected";
        QTest::newRow("unreadable") << Pick::Unreadable << QByteArray()
                                    << "Failed to load analysis file: Unable to load file";
        // The text stops after 12 characters (brace, quoted `station`, colon, space), so the
        // parser reports the end at column 13.
        QTest::newRow("not JSON")
            << Pick::Text << QByteArray("{\"station\": ")
            << "Failed to parse analysis file: The text is not valid JSON (line 1, column 13)";
        QTest::newRow("relative positions without a quadrat")
            << Pick::Text << analysisFileWithout("selectionArea")
            << "Failed to parse analysis file: The selection area is missing";
        // Specimens are numbered from 1 in the message, so the first and only specimen is
        // "specimen 1".
        QTest::newRow("unreadable specimen after good members")
            << Pick::Text
            << analysisFile({{"specimens", QJsonArray{QJsonObject{
                                               {"id", "a"},
                                               {"type", "fauna"},
                                               {"coordinates", QJsonObject{{"type", "point"}}}}}}})
            << "Failed to parse analysis file: The coordinates of specimen 1 cannot be read";
        // An array instead of an object fails three checks at once, and their reasons are joined
        // with commas into one message.
        QTest::newRow("not an object")
            << Pick::Text << QByteArray("[1, 2]")
            << "Invalid analysis file: The file does not appear to be a valid analysis file, "
               "The file is missing selection area data, The file is missing grid dimensions "
               "data";
        // 2.1.0 is refused outright, while a newer 3.1.0 only warns, as
        // `warningsComeBeforeTheSuccess` shows.
        QTest::newRow("old version") << Pick::Text << analysisFile({{"schemaVersion", "2.1.0"}})
                                     << "Invalid analysis file: The file version is not "
                                        "supported anymore";
        QTest::newRow("cells without definitions")
            << Pick::Text << analysisFileWithout("categoryDefinitions")
            << "Invalid analysis file: The file is missing category definitions";
        // 1e9 rows is outside the accepted 1 to 200.
        QTest::newRow("absurd grid")
            << Pick::Text
            << analysisFile({{"gridDimensions", QJsonObject{{"rows", 1e9}, {"cols", 15}}}})
            << "Invalid analysis file: The grid dimensions in the file are not whole numbers "
               "from 1 to 200";
    }
    void refusedLoads()
    {
        QFETCH(Pick, pick);
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        SaveLoadFixture f;
        workInProgress(f);
        const HolderState before = f.state();
        switch (pick) {
        case Pick::Text:
            f.pickFile(text);
            break;
        case Pick::Cancel:
            f.dialogs.answerOpen(FileDialogs::Result::cancelled());
            break;
        case Pick::NoFile:
            f.dialogs.setNativeDialogsAvailable(false);
            f.dialogs.answerChooser(FileDialogs::Result::noFile());
            break;
        case Pick::Unreadable:
            f.dialogs.answerOpen(FileDialogs::Result::chosen(f.savedPath("missing.json")));
            break;
        }
        // Cleared after arranging, so only the load's own notifications are compared.
        f.shown.clear();
        f.controller->load();
        if (message.isEmpty())
            QCOMPARE(f.shown, QList<ShownToast>());
        else
            QCOMPARE(f.shown, (QList<ShownToast>{{message, Severity::Error}}));
        // An equal snapshot shows that nothing from a refused file was applied to any holder.
        QCOMPARE(f.state(), before);
        QVERIFY(!f.controller->mismatchDialog()->isVisible());
    }

    void warningsComeBeforeTheSuccess()
    {
        SaveLoadFixture f;
        // A newer version and a file with no categorised cells or specimens give two reasons. They
        // appear in one warning, shown before the success.
        f.load(analysisFile({{"schemaVersion", "3.1.0"}, {"categories", QJsonObject{}}}));
        QCOMPARE(f.shown,
                 (QList<ShownToast>{
                     {"Warning in analysis file: (This file was created with a newer version of "
                      "the application, The file contains no categorization or specimen data)",
                      Severity::Warning},
                     {"Analysis loaded successfully", Severity::Success}}));
    }

    void messagesInFrench()
    {
        SaveLoadFixture f;
        // Switching to French after the fixture is built still changes the load's message, so the
        // text is looked up when shown.
        QVERIFY(f.messages.load(QStringLiteral("fr")));
        f.load(analysisFile({{"fileType", "other"}}));
        QCOMPARE(f.shown, (QList<ShownToast>{{"Fichier d'analyse invalide : Le fichier ne semble "
                                              "pas être un fichier d'analyse valide",
                                              Severity::Error}}));
    }

    // Image names are compared exactly: a name that differs in letter case asks first.
    void mismatchCancelAppliesNothing()
    {
        SaveLoadFixture f;
        workInProgress(f);
        const HolderState before = f.state();
        // Only the letter case differs from the loaded photo's name, yet the dialog still asks.
        f.load(analysisFile({{"imageFilename", "p12_quadrat.png"}}));
        ImageMismatchDialog *dialog = f.controller->mismatchDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("Image Mismatch Detected"));
        QCOMPARE(dialog->expected(), QStringLiteral("p12_quadrat.png"));
        QCOMPARE(dialog->current(), QStringLiteral("P12_quadrat.png"));
        // While the dialog is open, the read file waits as a pending record, and no holder has
        // changed yet.
        QVERIFY(f.controller->pendingRecord().has_value());
        QCOMPARE(f.state(), before);

        // Cancelling drops the pending record, applies nothing and shows nothing.
        SaveLoadFixture::click(dialog->cancelButton());
        QVERIFY(!dialog->isVisible());
        QVERIFY(!f.controller->pendingRecord());
        QCOMPARE(f.state(), before);
        QVERIFY(f.shown.isEmpty());
    }

    void mismatchContinueApplies()
    {
        SaveLoadFixture f;
        workInProgress(f);
        f.load(analysisFile({{"imageFilename", "other.jpg"}}));
        ImageMismatchDialog *dialog = f.controller->mismatchDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->continueButton()->text(), QStringLiteral("Continue Anyway"));
        // Continuing applies the pending record, as the file's station "S7" shows, and then
        // reports success.
        SaveLoadFixture::click(dialog->continueButton());
        QVERIFY(!dialog->isVisible());
        QVERIFY(!f.controller->pendingRecord());
        QCOMPARE(f.categories.station(), QStringLiteral("S7"));
        QCOMPARE(f.shown, (QList<ShownToast>{{"Analysis loaded successfully", Severity::Success}}));
    }

    void noImageNameAppliesWithoutAsking()
    {
        SaveLoadFixture f;
        // With no image name to compare, the file is applied without the dialog.
        f.load(analysisFileWithout("imageFilename"));
        QVERIFY(!f.controller->mismatchDialog()->isVisible());
        QCOMPARE(f.categories.station(), QStringLiteral("S7"));
        QCOMPARE(f.shown, (QList<ShownToast>{{"Analysis loaded successfully", Severity::Success}}));
    }

    // A user-drawn quadrat with a 15 × 15 grid and cells: locked, analysis complete, and the
    // cells come back as one undo step.
    void categoriesAnalysisIsRestored()
    {
        SaveLoadFixture f;
        workInProgress(f);
        const CellCategories cellsBefore = f.categories.cellCategories();
        // The rotation of 90 is applied. The relative selection resolves to 100, 150, 400 × 300,
        // and the three painted cells give way to the file's single cell 1.
        f.load(analysisFile({{"imageRotation", 90}}));
        QCOMPARE(f.selection.selection(), (std::optional<SelectionArea>{{100, 150, 400, 300}}));
        QVERIFY(f.selection.isLocked());
        QCOMPARE(f.grid.grid(), (GridDimensions{15, 15}));
        QCOMPARE(f.workflow.workflowStep(), WorkflowStep::AnalysisComplete);
        QCOMPARE(f.categories.station(), QStringLiteral("S7"));
        QCOMPARE(f.image.imageRotation(), 90.0);
        QCOMPARE(f.categories.categories().size(), 1);
        QCOMPARE(f.categories.cellCategories().keys(), QList<int>{1});
        QCOMPARE(f.categories.cellCategories().find(1)->name, QStringLiteral("Alive Maërl"));

        // One undo brings back the cells from before the load, so the loaded cells form a single
        // history step.
        QVERIFY(f.history.canUndo());
        f.history.undo();
        QCOMPARE(f.categories.cellCategories(), cellsBefore);
    }

    // The file's list is empty: the program's list stays, and no cell finds its category.
    void emptyCategoryDefinitionsDropEveryCell()
    {
        SaveLoadFixture f;
        workInProgress(f);
        const QList<Category> list = f.categories.categories();
        // Both cells refer to a category the empty list does not define, so neither survives. The
        // empty list does not replace the program's list, and the load still succeeds.
        f.load(analysisFile({{"categories", QJsonObject{{"1", kAliveMaerl}, {"2", kAliveMaerl}}},
                             {"categoryDefinitions", QJsonArray{}}}));
        QCOMPARE(f.categories.categories(), list);
        QVERIFY(f.categories.cellCategories().isEmpty());
        QCOMPARE(f.toasts.message(), QStringLiteral("Analysis loaded successfully"));
    }

    void lockKeptWithoutUserQuadrat()
    {
        SaveLoadFixture f;
        f.selection.setSelection(SelectionArea{20, 20, 200, 200});
        f.selection.setIsLocked(true);
        f.load(analysisFile(
            {{"selectionMetadata", QJsonObject{{"wasUserDefined", false}}},
             {"selectionArea", QJsonObject{{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}}},
             {"gridDimensions", QJsonObject{{"rows", 1}, {"cols", 1}}}}));
        QVERIFY(!f.selection.selection());
        QVERIFY(f.selection.isLocked());
        QCOMPARE(f.grid.grid(), (GridDimensions{15, 15}));
        QCOMPARE(f.shown.size(), 2);
        QCOMPARE(f.shown.first().severity, Severity::Info);
        QCOMPARE(f.shown.last(), (ShownToast{"Analysis loaded successfully", Severity::Success}));
    }

    // In fauna mode the stand-in quadrat is simply dropped, without a word.
    void standInDroppedSilentlyInFaunaMode()
    {
        SaveLoadFixture f;
        f.setMode(AnalysisMode::Fauna);
        f.grid.setGrid({1, 1});
        f.load(analysisFile(
            {{"selectionMetadata", QJsonObject{{"wasUserDefined", false}}},
             {"gridDimensions", QJsonObject{{"rows", 1}, {"cols", 1}}},
             {"categories", QJsonObject{}},
             {"specimens", QJsonArray{storedFauna(kArthropods, "Arthropodes", "Crabe X")}}}));
        QVERIFY(!f.selection.selection());
        QCOMPARE(f.grid.grid(), (GridDimensions{1, 1}));
        QCOMPARE(f.shown.size(), 2); // the calibration warning, then the success
        QCOMPARE(f.shown.last().severity, Severity::Success);
        // Set by the load; without a chosen species the workflow rules take it back.
        QCOMPARE(f.stepLog.first(), WorkflowStep::AnalysisComplete);
        QCOMPARE(f.workflow.workflowStep(), WorkflowStep::ImageLoaded);
        // The specimen's group becomes the selected group; it has an empty species id, so no
        // species is selected.
        QCOMPARE(f.specimens.selectedGroupId(), std::optional<QString>(kArthropods));
        QVERIFY(!f.specimens.selectedSpeciesId());
    }

    // Flora specimens are measured with the file's calibration and nothing is left to undo,
    // whatever calibration was in force before.
    void floraLoadLeavesNothingToUndo()
    {
        SaveLoadFixture f;
        f.setMode(AnalysisMode::Flora);
        // A calibration in force before the load that differs from the file's; the load must not
        // leave it in place.
        f.specimens.setScaleCalibration(
            ScaleCalibration{10, 50, QStringLiteral("cm"), true, {{0, 0}, {50, 0}}, {}, {31.62, 31.62}});
        const QByteArray text = analysisFile({{"categories", QJsonObject{}},
                                              {"specimens", QJsonArray{storedCircle(0.05)}},
                                              {"scaleCalibration", calibration(0.25, 0.75)}});
        // Reading the same text directly against the 800 × 600 photo gives the expected
        // calibration and area, without working them out in the test.
        const AnalysisReadResult read = readAnalysisFile(text, 800, 600);
        QVERIFY(read.ok());
        f.load(text);
        QCOMPARE(f.shown.last().severity, Severity::Success);
        QCOMPARE(f.specimens.scaleCalibration(), *read.record->data.scaleCalibration);
        QCOMPARE(f.specimens.specimens().size(), 1);
        QCOMPARE(f.specimens.specimens().first().area, read.record->data.specimens->first().area);
        // Neither the flora history nor the overall history may offer an undo of the load.
        QVERIFY(!f.specimens.history(SpecimenType::Flora).canUndo());
        QVERIFY(!f.specimens.canUndo());
        QCOMPARE(f.stepLog.first(), WorkflowStep::AnalysisComplete);
    }

    // Over a store calibrated for another analysis, a loaded outline keeps its stored area when
    // the file's calibration is not in force, and is measured under the file's own scale when
    // it is: never under the scale that was in force before.
    void loadedAreasNeverTakeTheEarlierScale_data()
    {
        QTest::addColumn<bool>("fileCalibrated");
        QTest::newRow("file not calibrated") << false;
        QTest::newRow("file calibrated") << true;
    }
    void loadedAreasNeverTakeTheEarlierScale()
    {
        QFETCH(bool, fileCalibrated);
        SaveLoadFixture f;
        f.setMode(AnalysisMode::Flora);
        f.specimens.setScaleCalibration(
            ScaleCalibration{10, 50, QStringLiteral("cm"), true, {{0, 0}, {50, 0}}, {}, {31.62, 31.62}});
        QJsonObject alga = storedCircle(0.05);
        // A stored area of 5 tells a kept area from a remeasured one.
        alga["area"] = 5.0;
        QJsonObject scale = calibration(0.25, 0.75);
        // Only this flag differs between the two rows.
        scale["isCalibrated"] = fileCalibrated;
        const QByteArray text = analysisFile({{"categories", QJsonObject{}},
                                              {"specimens", QJsonArray{alga}},
                                              {"scaleCalibration", scale}});
        f.load(text);
        QCOMPARE(f.shown.last().severity, Severity::Success);
        QCOMPARE(f.specimens.specimens().size(), 1);
        const std::optional<double> area = f.specimens.specimens().first().area;
        QVERIFY(area.has_value());
        if (!fileCalibrated) {
            QCOMPARE(*area, 5.0);
            return;
        }
        // A circle of radius 0.05 × 800 = 40 units under 31.62 cm per 400 units.
        const double cmPerUnit = 31.62 / 400;
        // 31.62 / 400 = 0.07905 cm per unit, so the area is π × 1600 × 0.0062489 ≈ 31.41 cm². The
        // 400 units are the scale line from 0.25 to 0.75 of 800.
        QVERIFY2(std::abs(*area - std::numbers::pi * 40 * 40 * cmPerUnit * cmPerUnit) < 1e-3,
                 qPrintable(QString::number(*area)));
    }
};

DUVUVED_TEST(LoadFlowTest)
#include "tst_SaveLoadLoad.moc"
