/*
 * Exercises saving an analysis from the panel footer to the file on disk, plus gathering and a
 * save-then-load round trip. Each test builds a SaveLoadFixture, changes its holders, queues a
 * scripted answer for the file dialog (a chosen path or a cancellation), then saves through the
 * dialog's buttons or controller->saveSession. Results are read from the toasts collected in
 * f.shown, the dialog's visibility and fields, the recorded dialog calls and the JSON written to
 * the chosen path. SaveGatherTest calls gatherAnalysisData directly to pin which selection, grid
 * and metadata each mode writes, and the round trip reloads a fauna-mode file into categories
 * mode.
 */
#include "TestRegistry.h"
#include "tst_SaveLoadFixture.h"

#include "app/sidepanel/PanelFooter.h"
#include "base/io/FileAccess.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"
#include "files/AnalysisFileLimits.h"
#include "files/AnalysisFileReader.h"
#include "files/AnalysisGatherer.h"
#include "files/RExportSection.h"
#include "files/SaveDialog.h"
#include "specimens/geometry/ShapeBuilders.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>

using namespace duvuved;
using namespace duvuved::test;

// Lets optional selection areas and optional flags be QTest data columns, since an empty optional
// is its own case in selectionByMode.
Q_DECLARE_METATYPE(std::optional<duvuved::SelectionArea>)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Builds a fauna specimen with group fields, abundance 1 and a single coordinate at the given
// point, for tests that need a ready fauna record.
Specimen crab(QPointF at)
{
    Specimen specimen;
    specimen.type = SpecimenType::Fauna;
    specimen.speciesName = QStringLiteral("Crab");
    specimen.group = QStringLiteral("Arthropods");
    specimen.groupId = QStringLiteral("8d9d3837-7b0c-42f3-9f17-81e11090568e");
    specimen.groupColor = QStringLiteral("#ff0000");
    specimen.coordinates = QList<QPointF>{at};
    specimen.abundance = 1;
    return specimen;
}

// Reads back a written file; a missing file or unparsable content gives an empty object, so the
// field checks that follow fail instead of crashing.
QJsonObject writtenFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class SaveDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void opensWithTheDefaultName()
    {
        // A station and three cells make saving allowed, so the footer click opens the dialog.
        SaveLoadFixture f;
        f.categories.setStation(QStringLiteral("S1"));
        f.paintCells(3);
        SaveLoadFixture::click(f.panel->footer()->saveButton());
        SaveDialog *dialog = f.controller->saveDialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("Save Analysis"));
        // The default name is the image's base name plus _Output; without an image it falls back
        // to the station, as failsWithoutAnImage shows.
        QCOMPARE(dialog->fileName(), QStringLiteral("P12_quadrat_Output"));
        QCOMPARE(dialog->sessionChip()->text(), QStringLiteral("P12_quadrat_Output.json"));
        QCOMPARE(dialog->exportSection()->baseName(), QStringLiteral("P12_quadrat_Output"));
        // In categories mode the category export is preselected and the fauna export is disabled.
        QVERIFY(dialog->exportSection()->categoryBox()->isChecked());
        QVERIFY(!dialog->exportSection()->faunaBox()->isEnabled());
        QVERIFY(dialog->saveSessionButton()->isEnabled());

        // Cancel only hides the dialog: no save happens and no toast is shown.
        SaveLoadFixture::click(dialog->cancelButton());
        QVERIFY(!dialog->isVisible());
        QVERIFY(f.shown.isEmpty());
    }

    void blankNameCannotBeSaved()
    {
        SaveLoadFixture f;
        f.categories.setStation(QStringLiteral("S1"));
        f.paintCells(1);
        f.controller->openSaveDialog();
        SaveDialog *dialog = f.controller->saveDialog();
        // A whitespace-only name disables saving, yet the name is never trimmed: the chip shows
        // the spaces and the export base name keeps them once a real character is typed.
        dialog->fileNameField()->clear();
        QTest::keyClicks(dialog->fileNameField(), QStringLiteral("   "));
        QVERIFY(!dialog->saveSessionButton()->isEnabled());
        QCOMPARE(dialog->sessionChip()->text(), QStringLiteral("   .json"));
        QTest::keyClicks(dialog->fileNameField(), QStringLiteral("x"));
        QVERIFY(dialog->saveSessionButton()->isEnabled());
        QCOMPARE(dialog->exportSection()->baseName(), QStringLiteral("   x"));
    }

    // The R files take the dialog's name; the dialog stays open for the session file.
    void exportLeavesTheDialogOpen()
    {
        SaveLoadFixture f;
        f.categories.setStation(QStringLiteral("S1"));
        f.paintCells(3);
        f.controller->openSaveDialog();
        SaveDialog *dialog = f.controller->saveDialog();
        dialog->setFileName(QStringLiteral("Run"));
        // The export's suggested name is built from the dialog's name, so Run becomes
        // categorisation_Run.txt; the file is written to whatever path the dialog answers.
        const QString path = f.savedPath(QStringLiteral("categories.txt"));
        f.dialogs.answerSave(FileDialogs::Result::chosen(path));
        SaveLoadFixture::click(dialog->exportButton());
        QCOMPARE(f.dialogs.calls().constLast().suggestedName,
                 QStringLiteral("categorisation_Run.txt"));
        QVERIFY(QFile::exists(path));
        // The success toast names the exported kinds, here only category.
        QCOMPARE(f.shown, (QList<ShownToast>{{"R data files exported successfully (category)",
                                              Severity::Success}}));
        QVERIFY(dialog->isVisible());
    }

    void textsFollowTheLanguage()
    {
        SaveLoadFixture f;
        QVERIFY(f.messages.load(QStringLiteral("fr")));
        // QTRY_COMPARE keeps processing events until the French title appears or the timeout
        // passes.
        QTRY_COMPARE(f.controller->saveDialog()->title(), QStringLiteral("Enregistrer l'analyse"));
        QCOMPARE(f.controller->saveDialog()->saveSessionButton()->text(),
                 QStringLiteral("Enregistrer la session"));
    }

    void refusedWhileSavingIsNot()
    {
        SaveLoadFixture f;
        // With no station or cells saving is blocked, so opening the dialog through the controller
        // leaves it hidden.
        f.controller->openSaveDialog();
        QVERIFY(!f.controller->saveDialog()->isVisible());
    }

    // The name is used as typed; the written file is the analysis of the holders.
    void successClosesTheDialog()
    {
        SaveLoadFixture f;
        f.categories.setStation(QStringLiteral("S1"));
        f.selection.setSelection(SelectionArea{100, 150, 400, 300});
        // A locked, sized selection is what makes the saved quadrat user-defined.
        f.selection.setIsLocked(true);
        f.paintCells(2);
        f.controller->openSaveDialog();
        SaveDialog *dialog = f.controller->saveDialog();
        dialog->setFileName(QStringLiteral("Run 2 "));
        const QString path = f.savedPath(QStringLiteral("run2.json"));
        f.dialogs.answerSave(FileDialogs::Result::chosen(path));
        SaveLoadFixture::click(dialog->saveSessionButton());

        QCOMPARE(f.shown, (QList<ShownToast>{{"Analysis saved successfully", Severity::Success}}));
        QVERIFY(!dialog->isVisible());
        // The trailing space survives into both the suggested file name and the stored name.
        QCOMPARE(f.dialogs.calls().constLast().suggestedName, QStringLiteral("Run 2 .json"));
        const QJsonObject file = writtenFile(path);
        QCOMPARE(file.value("name").toString(), QStringLiteral("Run 2 "));
        QCOMPARE(file.value("station").toString(), QStringLiteral("S1"));
        QCOMPARE(file.value("imageFilename").toString(), QStringLiteral("P12_quadrat.png"));
        // The selection is stored as fractions of the 800×600 image: 100/800 = 0.125, 150/600 =
        // 0.25, 400/800 = 300/600 = 0.5.
        QCOMPARE(file.value("selectionArea").toObject(),
                 (QJsonObject{{"x", 0.125}, {"y", 0.25}, {"width", 0.5}, {"height", 0.5}}));
        QCOMPARE(file.value("selectionMetadata").toObject(),
                 (QJsonObject{{"wasUserDefined", true}}));
        // Two painted cells give the category keys "1" and "2".
        QCOMPARE(file.value("categories").toObject().keys(), (QStringList{"1", "2"}));
    }

    // A save whose dialog was cancelled lands in the downloads folder and says so, by name.
    void cancelledSaveSaysWhereTheFileWent()
    {
        SaveLoadFixture f;
        f.categories.setStation(QStringLiteral("S1"));
        f.selection.setSelection(SelectionArea{100, 150, 400, 300});
        f.selection.setIsLocked(true);
        f.paintCells(2);
        // A cancelled file dialog does not abort the save; the file goes to the downloads
        // directory under the given name.
        f.dialogs.answerSave(FileDialogs::Result::cancelled());
        const QDir downloads(f.controller->files().downloadsDirectory());
        // The timestamp makes a clash with a file left by an earlier run unlikely.
        const QString name =
            QStringLiteral("cancelled-%1").arg(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(f.controller->saveSession(name));
        const QString written = downloads.filePath(name + QStringLiteral(".json"));
        QVERIFY(QFile::exists(written));
        // Removed before the toast check, because a failing QCOMPARE returns at once and would
        // leave the file behind.
        QFile::remove(written);
        QCOMPARE(
            f.shown,
            (QList<ShownToast>{
                {QStringLiteral("Analysis saved to %1 as %2.json").arg(downloads.dirName(), name),
                 Severity::Success}}));
    }

    // Specimens of a type this program does not know are kept from the load and written back
    // unchanged on the next save, after the others.
    void unknownSpecimensAreWrittenBack()
    {
        SaveLoadFixture f;
        f.setMode(AnalysisMode::Fauna);
        // An entry of a type the program does not know, with an extra note field; it must come
        // back as an equal JSON object, note included.
        const QJsonObject sessile{
            {"id", "s-1"},
            {"type", "sessile"},
            {"coordinates",
             QJsonObject{{"type", "sessile"}, {"points", QJsonArray{point(0.5, 0.25)}}}},
            {"speciesName", "Sabella"},
            {"note", "kept"}};
        f.load(analysisFile(
            {{"station", "S1"},
             {"categories", QJsonObject{}},
             {"specimens", QJsonArray{storedFauna(QStringLiteral("g-crab"), QStringLiteral("Crabs"),
                                                  QStringLiteral("Carcinus")),
                                      sessile}}}));
        // Only the fauna entry becomes a live specimen; the unknown entry is held aside.
        QCOMPARE(f.specimens.specimens().size(), 1);
        const QString path = f.savedPath(QStringLiteral("kept.json"));
        f.dialogs.answerSave(FileDialogs::Result::chosen(path));
        QVERIFY(f.controller->saveSession(QStringLiteral("kept")));
        const QJsonArray specimens = writtenFile(path).value("specimens").toArray();
        // The written array puts the live specimen first and the kept entry second.
        QCOMPARE(specimens.size(), 2);
        QCOMPARE(specimens.at(1).toObject(), sessile);

        // The same photo loaded again keeps them, as it keeps the rest of the work.
        f.loadImage(QStringLiteral("P12_quadrat.png"));
        f.dialogs.answerSave(FileDialogs::Result::chosen(path));
        QVERIFY(f.controller->saveSession(QStringLiteral("kept")));
        QCOMPARE(writtenFile(path).value("specimens").toArray().at(1).toObject(), sessile);

        // A new photo starts a new analysis: nothing of the earlier one is written.
        f.loadImage(QStringLiteral("P13_quadrat.png"));
        // After a different image, only the newly added crab is written.
        f.specimens.addSpecimen(crab({200, 150}));
        f.dialogs.answerSave(FileDialogs::Result::chosen(path));
        QVERIFY(f.controller->saveSession(QStringLiteral("kept")));
        // Checking every entry's type catches the unknown entry at any position, not only index 1.
        for (const QJsonValue &entry : writtenFile(path).value("specimens").toArray())
            QCOMPARE(entry.toObject().value("type").toString(), QStringLiteral("fauna"));
    }

    // Categories mode without a quadrat cannot be written: the dialog stays with its name.
    void failureKeepsTheDialogOpen()
    {
        // No quadrat is set here, so categories mode refuses the write.
        SaveLoadFixture f;
        f.categories.setStation(QStringLiteral("S1"));
        f.paintCells(2);
        f.controller->openSaveDialog();
        SaveDialog *dialog = f.controller->saveDialog();
        dialog->setFileName(QStringLiteral("kept"));
        SaveLoadFixture::click(dialog->saveSessionButton());

        QCOMPARE(f.shown, (QList<ShownToast>{{"Failed to save analysis", Severity::Error}}));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->fileName(), QStringLiteral("kept"));
        // The file dialog is never asked and no JSON appears in the test folder, so the refusal
        // happens before a path is chosen.
        QVERIFY(f.dialogs.calls().isEmpty());
        QVERIFY(QDir(f.dir.path()).entryList({"*.json"}).isEmpty());
    }

    // An analysis the reader could not take back is refused before anything is written: the
    // file chosen earlier stays as it was and the user is told why.
    void analysisPastTheReadersBoundIsNotWritten()
    {
        SaveLoadFixture f;
        f.categories.setStation(QStringLiteral("S1"));
        f.selection.setSelection(SelectionArea{100, 150, 400, 300});
        f.selection.setIsLocked(true);
        f.paintCells(2);
        QList<Category> categories = f.categories.categories();
        // Grows the category definitions to one past kMaxCategoryDefinitions, so this is the only
        // limit exceeded.
        while (categories.size() <= kMaxCategoryDefinitions)
            categories.append({QStringLiteral("extra-%1").arg(categories.size()),
                               QStringLiteral("Extra"), QStringLiteral("rgba(1, 2, 3, 0.5)")});
        f.categories.setCategories(categories);
        const QString path = f.savedPath(QStringLiteral("kept.json"));
        // Seeds the target path with known bytes so the test can show nothing overwrote them.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier analysis");
        old.close();
        f.controller->openSaveDialog();
        // A save answer is queued, yet the checks below show the file dialog is never reached: the
        // size check runs first.
        f.dialogs.answerSave(FileDialogs::Result::chosen(path));

        // saveSession returns false on refusal, and the dialog opened above stays visible for
        // another try.
        QVERIFY(!f.controller->saveSession(QStringLiteral("kept")));
        QCOMPARE(f.shown,
                 (QList<ShownToast>{
                     {"The analysis is too large to save: its file would be larger than 128 MB "
                      "or hold more values than a file can be read with. Nothing was written.",
                      Severity::Error}}));
        QVERIFY(f.dialogs.calls().isEmpty());
        QVERIFY(f.controller->saveDialog()->isVisible());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier analysis"));
    }

    void failsWithoutAnImage()
    {
        // Passing false builds the fixture without an image, so the default name uses the station
        // and the save fails even with a selection and a cell.
        SaveLoadFixture f(false);
        f.categories.setStation(QStringLiteral("S1"));
        f.paintCells(1);
        f.selection.setSelection(SelectionArea{0, 0, 10, 10});
        f.controller->openSaveDialog();
        QCOMPARE(f.controller->saveDialog()->fileName(), QStringLiteral("S1_Output"));
        SaveLoadFixture::click(f.controller->saveDialog()->saveSessionButton());
        QCOMPARE(f.shown, (QList<ShownToast>{{"Failed to save analysis", Severity::Error}}));
        QVERIFY(f.controller->saveDialog()->isVisible());
    }
};

class SaveGatherTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the holders' mode, selection and grid rows, then the selection, rows and
    // user-defined flag expected in the gathered data.
    void selectionByMode_data()
    {
        QTest::addColumn<AnalysisMode>("mode");
        QTest::addColumn<std::optional<SelectionArea>>("selection");
        QTest::addColumn<int>("rows");
        QTest::addColumn<std::optional<SelectionArea>>("savedSelection");
        QTest::addColumn<int>("savedRows");
        QTest::addColumn<std::optional<bool>>("wasUserDefined");
        const std::optional<SelectionArea> quadrat = SelectionArea{100, 150, 400, 300};
        const std::optional<SelectionArea> flat = SelectionArea{100, 150, 0, 300};
        const std::optional<SelectionArea> none;
        const std::optional<SelectionArea> whole = SelectionArea{0, 0, 800, 600};
        const auto C = AnalysisMode::Categories;
        const auto Fa = AnalysisMode::Fauna;
        const auto Fl = AnalysisMode::Flora;
        const std::optional<bool> absent;
        // Categories mode writes the selection and grid as they are, adding metadata only for a
        // sized quadrat; a zero-width area or none gets no metadata.
        QTest::newRow("categories, quadrat")
            << C << quadrat << 15 << quadrat << 15 << std::optional<bool>(true);
        QTest::newRow("categories, quadrat of no width") << C << flat << 15 << flat << 15 << absent;
        QTest::newRow("categories, none") << C << none << 10 << none << 10 << absent;
        QTest::newRow("fauna, quadrat and grid")
            << Fa << quadrat << 15 << quadrat << 15 << std::optional<bool>(true);
        // Fauna and flora keep a user quadrat only with a multi-row grid; with one row or no
        // selection they write the whole 800×600 image as a 1×1 grid marked not user-defined.
        QTest::newRow("fauna, quadrat, one row")
            << Fa << quadrat << 1 << whole << 1 << std::optional<bool>(false);
        QTest::newRow("fauna, none")
            << Fa << none << 15 << whole << 1 << std::optional<bool>(false);
        QTest::newRow("flora, none")
            << Fl << none << 15 << whole << 1 << std::optional<bool>(false);
    }
    void selectionByMode()
    {
        QFETCH(AnalysisMode, mode);
        QFETCH(std::optional<SelectionArea>, selection);
        QFETCH(int, rows);
        QFETCH(std::optional<SelectionArea>, savedSelection);
        QFETCH(int, savedRows);
        QFETCH(std::optional<bool>, wasUserDefined);
        SaveLoadFixture f;
        f.setMode(mode);
        f.selection.setSelection(selection);
        // Columns are always 15 here, but the whole-image case is saved with 1 column, hence the
        // savedRows == 1 test below.
        f.grid.setGrid({rows, 15});
        const AnalysisData data =
            gatherAnalysisData(f.holders(), QStringLiteral("n"), QSizeF(800, 600));
        QCOMPARE(data.selectionArea, savedSelection);
        QCOMPARE(data.gridDimensions->rows, savedRows);
        QCOMPARE(data.gridDimensions->cols, savedRows == 1 ? 1 : 15);
        QCOMPARE(data.selectionMetadata.has_value(), wasUserDefined.has_value());
        // The flag is compared only when metadata is expected, since dereferencing an empty
        // optional is undefined.
        if (wasUserDefined)
            QCOMPARE(data.selectionMetadata->wasUserDefined, wasUserDefined);
    }

    void membersOfTheHolders()
    {
        SaveLoadFixture f;
        f.setMode(AnalysisMode::Fauna);
        // Gathering copies holder values as they stand: the padded station is not trimmed, and
        // rotation, cells and specimens come across unchanged.
        f.categories.setStation(QStringLiteral(" S1 "));
        f.paintCells(2);
        f.image.setImageRotation(90);
        f.specimens.addSpecimen(crab({10, 20}));
        AnalysisData data = gatherAnalysisData(f.holders(), QStringLiteral("n"), QSizeF(800, 600));
        QCOMPARE(data.name, QStringLiteral("n"));
        QCOMPARE(data.station, QStringLiteral(" S1 "));
        QCOMPARE(data.categories->keys(), (QList<int>{1, 2}));
        QCOMPARE(data.categoryDefinitions, simpleCategorySet());
        QCOMPARE(data.imageRotation, 90.0);
        QCOMPARE(data.specimens, f.specimens.specimens());
        // With nothing custom yet, the optional extras stay unset rather than empty.
        QVERIFY(!data.scaleCalibration);
        QVERIFY(!data.customSpeciesGroups);
        QVERIFY(!data.customSpecies);
        QVERIFY(!data.deletedSpeciesEntries);

        f.specimens.setScaleCalibration(
            ScaleCalibration{31.62, 100, QStringLiteral("cm"), true, {{0, 0}, {100, 0}}, {}, {31.62, 31.62}});
        // One custom group, one custom species in it and one removed default group should each
        // appear once in the gathered data.
        const QString group =
            f.species.addCustomGroup(SpeciesGroup::makeCustom("fauna", "Mine", "", "#00ff00", 10));
        f.species.addCustomSpecies(Species::makeCustom("Mine sp.", group));
        f.species.removeDefaultGroup(QStringLiteral("ac320adb-687d-4a10-b154-989094f1b9bf"));
        data = gatherAnalysisData(f.holders(), QStringLiteral("n"), QSizeF(800, 600));
        QCOMPARE(data.scaleCalibration, f.specimens.scaleCalibration());
        QCOMPARE(data.customSpeciesGroups, f.species.getCustomGroups());
        QCOMPARE(data.customSpecies->size(), 1);
        QCOMPARE(data.deletedSpeciesEntries->size(), 1);
    }
};

// Saved in fauna mode without a quadrat, loaded in categories mode: no quadrat, the default
// grid, and the user is asked for a quadrat before being told the load succeeded.
class SaveLoadRoundTripTest : public QObject
{
    Q_OBJECT
private slots:
    void wholeImageStandInIntoCategoriesMode()
    {
        SaveLoadFixture f;
        f.setMode(AnalysisMode::Fauna);
        f.categories.setStation(QStringLiteral("S1"));
        // The 4×4 grid is discarded on save, because fauna mode without a quadrat writes the whole
        // image as a 1×1 grid.
        f.grid.setGrid({4, 4});
        f.specimens.addSpecimen(crab({200, 150}));
        const QList<Specimen> saved = f.specimens.specimens();
        const QString path = f.savedPath(QStringLiteral("fauna.json"));
        f.dialogs.answerSave(FileDialogs::Result::chosen(path));
        QVERIFY(f.controller->saveSession(QStringLiteral("fauna")));
        const QJsonObject file = writtenFile(path);
        QCOMPARE(file.value("selectionArea").toObject(),
                 (QJsonObject{{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}}));
        QCOMPARE(file.value("gridDimensions").toObject(), (QJsonObject{{"rows", 1}, {"cols", 1}}));
        QCOMPARE(file.value("selectionMetadata").toObject(),
                 (QJsonObject{{"wasUserDefined", false}}));

        // The holders are changed after saving so the checks below pass only if the load overwrote
        // them.
        f.setMode(AnalysisMode::Categories);
        f.selection.setSelection(SelectionArea{10, 10, 50, 50});
        f.grid.setGrid({6, 6});
        f.specimens.setSpecimens({});
        f.dialogs.answerOpen(FileDialogs::Result::chosen(path));
        // Clears the save toast so only the load's messages are compared, in order.
        f.shown.clear();
        f.controller->load();

        // The whole-image selection, marked not user-defined, is not restored in categories mode,
        // and the 1×1 grid gives way to the default 15×15.
        QVERIFY(!f.selection.selection());
        QCOMPARE(f.grid.grid(), (GridDimensions{15, 15}));
        // The missing calibration warning comes first, then the request for a quadrat, and the
        // success toast last, so success is also the toast's final severity.
        QCOMPARE(f.shown,
                 (QList<ShownToast>{
                     {"Warning in analysis file: (Specimen data found but scale calibration is "
                      "missing or incomplete)",
                      Severity::Warning},
                     {"No selection area was defined in the original session. Please create a "
                      "new selection area.",
                      Severity::Info},
                     {"Analysis loaded successfully", Severity::Success}}));
        QCOMPARE(f.toasts.severity(), Severity::Success);
        QCOMPARE(f.categories.station(), QStringLiteral("S1"));
        QCOMPARE(f.specimens.specimens().size(), 1);
        // The specimen keeps its id; its point goes through image fractions and back, so it is
        // compared within 1e-9 instead of exactly.
        QCOMPARE(f.specimens.specimens().first().id, saved.first().id);
        const QPointF at = std::get<QList<QPointF>>(f.specimens.specimens().first().coordinates)[0];
        QVERIFY(qAbs(at.x() - 200) < 1e-9 && qAbs(at.y() - 150) < 1e-9);
        // Without a quadrat the restored step is ImageLoaded, as in the categories rows of
        // loadedStep.
        QCOMPARE(f.workflow.workflowStep(), WorkflowStep::ImageLoaded);
    }
};

// Each test class is registered separately with the runner; the moc include supplies their
// Q_OBJECT code.
DUVUVED_TEST(SaveDialogTest)
DUVUVED_TEST(SaveGatherTest)
DUVUVED_TEST(SaveLoadRoundTripTest)
#include "tst_SaveLoadSave.moc"
