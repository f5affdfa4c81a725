/*
 * Drives a categories analysis end to end through the window's own widgets: one session loads a
 * photo, locks a selection, paints a 15 × 15 grid, enters a station, exports the R category file
 * and saves the session JSON, then a second session loads that JSON over the same photo. Snapshot
 * copies what each window shows, including the workflow step, so the two can be compared field by
 * field. The first session lives in its own block and is destroyed before the fresh one starts,
 * and only its Snapshot survives that block.
 */
#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/sidepanel/PanelFooter.h"
#include "app/toolbar/FillButton.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarCounterGroup.h"
#include "base/ToastProvider.h"
#include "base/widgets/Chip.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/CellCategories.h"
#include "files/ImageMismatchDialog.h"
#include "files/SaveDialog.h"
#include "files/SaveLoadController.h"
#include "specimens/SpecimenProvider.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// What a window holds of an analysis, as the user sees it after a load.
struct Snapshot
{
    ImageInfo image;
    SelectionArea selection;
    bool isLocked = false;
    GridDimensions grid;
    QList<Category> categories;
    CellCategories cells;
    QString station;
    QString step;
    QString mode;
    int specimens = 0;

    // Missing image or selection become default-constructed values, so an unset part compares
    // equal to another unset part instead of failing on an empty optional.
    static Snapshot of(E2eSession &session)
    {
        AppState &state = session.state();
        Snapshot snapshot;
        snapshot.image = state.image().imageInfo().value_or(ImageInfo{});
        snapshot.selection = state.selection().selection().value_or(SelectionArea{});
        snapshot.isLocked = state.selection().isLocked();
        snapshot.grid = state.grid().grid();
        snapshot.categories = state.categories().categories();
        snapshot.cells = state.categories().cellCategories();
        snapshot.station = state.categories().station();
        // The step is read from the session, not from AppState, unlike every other field here.
        snapshot.step = toString(session.step());
        snapshot.mode = toString(state.specimens().analysisMode());
        snapshot.specimens = int(state.specimens().specimens().size());
        return snapshot;
    }
};

} // namespace

// A categories analysis saved from one window, loaded into a fresh one over the same photo,
// and exported for R: every step through the window's own buttons.
class SaveLoadSessionTest : public QObject
{
    Q_OBJECT
private slots:
    // Clearing settings before and after each test keeps stored preferences from one run out of
    // the next.
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void savedAnalysisComesBackInAFreshWindow()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("P12_quadrat.png"));
        QVERIFY(patternPhoto(1200, 800).save(photo));
        const QString analysisPath = dir.filePath(QStringLiteral("analysis.json"));
        const QString categoryPath = dir.filePath(QStringLiteral("categorisation.txt"));
        const QList<Category> simple = simpleCategorySet();

        Snapshot saved;
        {
            E2eSession session;
            QVERIFY(session.isRunning());
            QVERIFY(session.loadPhoto(photo));
            const ImageInfo info = *session.state().image().imageInfo();
            // For the 1200 × 800 photo this locks the area from (300, 80) to (900, 720).
            QVERIFY(session.selectLockAndConfirm({info.width * 0.25, info.height * 0.1},
                                                 {info.width * 0.75, info.height * 0.9}));
            // A 15 × 15 grid: a block of the first category, the rest filled with the third.
            QTest::mouseClick(session.categoryButton(simple.at(0).id), Qt::LeftButton);
            // Painting from cell (1, 1) to (2, 3) marks 2 × 3 = 6 cells, which the export check
            // below reads as columns 1–2 and rows 1–3.
            session.drag(session.cellCentre(1, 1), session.cellCentre(2, 3));
            QTest::mouseClick(session.categoryButton(simple.at(2).id), Qt::LeftButton);
            // Fill gives every remaining cell the chosen third category, so 6 painted plus 219
            // filled make all 225 cells.
            QTest::mouseClick(session.main().toolbar()->counterGroup()->fillButton(),
                              Qt::LeftButton);
            QCOMPARE(session.state().categories().cellCategories().size(), 225);

            // Saving needs a station.
            ActionButton *save = session.main().sidePanel()->footer()->saveButton();
            // Save stays disabled while the station field is empty.
            QVERIFY(!save->isEnabled());
            QLineEdit *station = session.find<ImageStationSection>()->stationField()->lineEdit();
            // "é" comes from its own key, as on a French keyboard.
            QTest::keyClicks(station, QStringLiteral("Gl"));
            // Sent as one KeyPress carrying both Key_Eacute and its text, not through keyClicks,
            // so the field must accept a single accented key.
            QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier,
                               QStringLiteral("é"));
            QApplication::sendEvent(station, &accented);
            QTest::keyClicks(station, QStringLiteral("nan 3"));
            QCOMPARE(station->text(), QStringLiteral("Glénan 3"));
            QVERIFY(save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
            SaveDialog *dialog = session.main().saveLoad()->saveDialog();
            QTRY_VERIFY(dialog->isVisible());
            // The suggested name is the photo's base name plus "_Output".
            QCOMPARE(dialog->fileName(), QStringLiteral("P12_quadrat_Output"));

            // R export first: only the category file has data, so only it is asked for.
            session.dialogs().answerSave(FileDialogs::Result::chosen(categoryPath));
            QVERIFY(dialog->exportButton()->isEnabled());
            QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
            // The dialog stays open after an export, so the session save can follow from the same
            // dialog.
            QVERIFY(dialog->isVisible());
            QCOMPARE(session.dialogs().calls().size(), 1);
            QCOMPARE(session.dialogs().calls().at(0).suggestedName,
                     QStringLiteral("categorisation_P12_quadrat_Output.txt"));

            session.dialogs().answerSave(FileDialogs::Result::chosen(analysisPath));
            QTest::mouseClick(dialog->saveSessionButton(), Qt::LeftButton);
            QCOMPARE(session.dialogs().calls().size(), 2);
            QCOMPARE(session.dialogs().calls().at(1).suggestedName,
                     QStringLiteral("P12_quadrat_Output.json"));
            // Closing is awaited with QTRY because the dialog may hide after the click returns.
            QTRY_VERIFY(!dialog->isVisible());
            QCOMPARE(toString(session.state().toasts().severity()), toString(Severity::Success));
            QVERIFY(QFile::exists(analysisPath));
            // Taken inside the block, before this session is destroyed.
            saved = Snapshot::of(session);
        }

        // The R file, line by line: a header and one line per cell, column by column.
        const QStringList lines = fileLines(categoryPath);
        // 226 = one header line + 225 cells.
        QCOMPARE(lines.size(), 226);
        QCOMPARE(lines.at(0),
                 QStringLiteral("Station\tIndex\tLabel\tQuadratName\tPrecision\tCatGrid"));
        for (int cell = 1; cell <= 225; ++cell) {
            // Cells run column by column with 15 rows each: cell 17 gives column 16 / 15 = 1, row
            // 16 % 15 = 1, inside the block; cell 1 gives column 0, row 0, outside it.
            const int column = (cell - 1) / 15;
            const int row = (cell - 1) % 15;
            const bool inBlock = column >= 1 && column <= 2 && row >= 1 && row <= 3;
            const QString expected =
                QStringLiteral("Glénan 3\t%1\t%2\tP12_quadrat.png\tSimple\t%3")
                    .arg(cell - 1)
                    .arg(cell)
                    .arg(inBlock ? QStringLiteral("Maerl vivant") : QStringLiteral("Sediment"));
            QCOMPARE(lines.at(cell), expected);
        }

        // A fresh window, the same photo, then the analysis through the Load button.
        E2eSession fresh;
        QVERIFY(fresh.isRunning());
        QVERIFY(fresh.loadPhoto(photo));
        // The open prompt is answered before the click, since Load asks for the file at once.
        fresh.dialogs().answerOpen(FileDialogs::Result::chosen(analysisPath));
        QTest::mouseClick(fresh.main().sidePanel()->footer()->loadButton(), Qt::LeftButton);
        // The mismatch dialog stays hidden because the photo matches the one saved with the
        // analysis.
        QVERIFY(!fresh.main().saveLoad()->mismatchDialog()->isVisible());
        QCOMPARE(toString(fresh.state().toasts().severity()), toString(Severity::Success));

        const Snapshot loaded = Snapshot::of(fresh);
        QCOMPARE(loaded.image, saved.image);
        // Positions travel as fractions of the surface and come back to whole units.
        QVERIFY(qAbs(loaded.selection.x - saved.selection.x) <= 0.5);
        QVERIFY(qAbs(loaded.selection.y - saved.selection.y) <= 0.5);
        // Width and height allow 1 unit, twice the tolerance of the position.
        QVERIFY(qAbs(loaded.selection.width - saved.selection.width) <= 1);
        QVERIFY(qAbs(loaded.selection.height - saved.selection.height) <= 1);
        QCOMPARE(loaded.isLocked, saved.isLocked);
        QCOMPARE(loaded.grid.rows, saved.grid.rows);
        QCOMPARE(loaded.grid.cols, saved.grid.cols);
        QCOMPARE(loaded.categories, saved.categories);
        QVERIFY(loaded.cells == saved.cells);
        QCOMPARE(loaded.station, saved.station);
        // Painting at GRID_CONFIGURED keeps that step; a load with painted cells completes.
        QCOMPARE(saved.step, toString(WorkflowStep::GridConfigured));
        // The same grid comes back one step further along than it was saved.
        QCOMPARE(loaded.step, toString(WorkflowStep::AnalysisComplete));
        QCOMPARE(loaded.mode, saved.mode);
        // A categories analysis holds no specimens, so none come back.
        QCOMPARE(loaded.specimens, 0);
        // The toolbar chip counts every loaded cell as categorized.
        QCOMPARE(fresh.main().toolbar()->counterGroup()->cellsChip()->text(),
                 QStringLiteral("225 of 225 cells categorized"));
        QCOMPARE(fresh.find<ImageStationSection>()->stationField()->lineEdit()->text(),
                 QStringLiteral("Glénan 3"));
    }
};

DUVUVED_TEST(SaveLoadSessionTest)
#include "tst_SaveLoadSession.moc"
