/*
 * End-to-end test that drives a fauna analysis through the real window and checks what the user
 * sees after each step. A first session marks animals for two species, removes and restores
 * markers, saves the analysis and exports the fauna file into a temporary directory. A second,
 * fresh session loads that analysis onto the same photo, compares it with the specimens kept from
 * the first, and exports again. The two exports must match. Tally turns the visible state into
 * plain values so each comparison prints a readable difference.
 */
#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/sections/SpeciesSection.h"
#include "app/sections/SpecimenChipRow.h"
#include "app/sections/SpecimenEntry.h"
#include "app/sections/SpecimensSection.h"
#include "app/sidepanel/PanelFooter.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarCounterGroup.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "app/toolbar/UndoRedoButtons.h"
#include "base/widgets/Badge.h"
#include "base/widgets/Chip.h"
#include "base/widgets/Section.h"
#include "base/widgets/SelectField.h"
#include "files/SaveDialog.h"
#include "files/SaveLoadController.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Snapshot of the specimen list, the toolbar fauna badge, the counter chip text and the workflow
// step, all read from widgets rather than from the model.
struct Tally
{
    QStringList entries; // "name: count chip: chip labels"
    int faunaBadge = 0;
    QString counter;
    QString step;

    // Entries are read in the list's display order, so comparisons against a QStringList also
    // check the order of the species.
    static Tally of(E2eSession &session)
    {
        Tally tally;
        for (const SpecimenEntry *entry :
             session.find<SpecimensSection>(QStringLiteral("faunaSpecimensSection"))->entries()) {
            QStringList chips;
            for (const SpecimenChipRow::Item &item : entry->chipRow()->items())
                chips << item.label;
            // Each entry renders as name, group in parentheses, total chip text, then chip labels
            // joined by spaces, e.g. "Venus verrucosa (Mollusques): 4 ind.: 1 2 4 5".
            tally.entries << QStringLiteral("%1 (%2): %3: %4")
                                 .arg(entry->nameLabel()->text(), entry->groupLabel()->text(),
                                      entry->totalChip()->text(), chips.join(QLatin1Char(' ')));
        }
        tally.faunaBadge = session.main().toolbar()->modeGroup()->faunaBadge()->count();
        tally.counter = session.main().toolbar()->counterGroup()->faunaChip()->text();
        // The step is kept as text so a mismatch prints the step's name instead of a number.
        tally.step = toString(session.step());
        return tally;
    }
};

} // namespace

// A fauna analysis through the window: choose a group and a species in the side panel, click
// animals on the photo, remove a marker by clicking it, undo and redo by key and by button,
// delete a species from the list, save, load into a fresh window and export the fauna R file.
class FaunaSessionTest : public QObject
{
    Q_OBJECT
private slots:
    // Clearing settings before and after each test keeps stored preferences from one run out of
    // the next.
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void markCountSaveLoadAndExport()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("P7_faune.png"));
        QVERIFY(patternPhoto(1200, 800).save(photo));
        const QString analysisPath = dir.filePath(QStringLiteral("analysis.json"));
        const QString faunaPath = dir.filePath(QStringLiteral("faune.txt"));
        // Points are in the 1200x800 photo's own pixels; the clicks below convert them to canvas
        // pixels.
        const QList<QPointF> animals{{150, 120}, {400, 200}, {620, 410}, {300, 600}, {900, 500}};

        QList<Specimen> saved;
        {
            E2eSession session(QStringLiteral("fr"));
            QVERIFY(session.isRunning());
            QVERIFY(session.loadPhoto(photo));
            // Ratio of the displayed photo width to the real width. If the canvas shows the photo
            // 600 px wide, scale is 0.5 and (400, 200) is clicked at (200, 100).
            const double scale = session.canvas().pixelSize().width() / 1200.0;
            const auto on = [scale](QPointF photoPoint) { return photoPoint * scale; };
            QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Fauna),
                              Qt::LeftButton);
            QCOMPARE(toString(session.state().specimens().analysisMode()),
                     toString(AnalysisMode::Fauna));
            // Switching to fauna mode alone leaves the step at ImageLoaded until a species is
            // chosen.
            QCOMPARE(toString(session.step()), toString(WorkflowStep::ImageLoaded));

            auto *chooser = session.find<SpeciesSection>(QStringLiteral("faunaSpeciesSection"));
            QVERIFY(chooser && chooser->isVisible());
            QVERIFY(chooseFromDropDown(chooser->groupField(), QStringLiteral("Mollusques")));
            QVERIFY(chooseFromDropDown(chooser->speciesField(), QStringLiteral("Venus verrucosa")));
            QCOMPARE(toString(session.step()), toString(WorkflowStep::SpeciesSelected));

            for (const QPointF &animal : animals)
                session.click(on(animal));
            // Each click on empty photo adds one specimen of the chosen species, so five clicks
            // give five.
            QCOMPARE(session.state().specimens().specimens().size(), 5);
            QCOMPARE(toString(session.step()), toString(WorkflowStep::AnalysisComplete));

            // A second species, two animals of it.
            QVERIFY(
                chooseFromDropDown(chooser->speciesField(), QStringLiteral("Anomia ephippium")));
            // These two become specimens 6 and 7, numbered after the five Venus markers.
            session.click(on({700, 150}));
            session.click(on({1000, 250}));

            // A click on the third marker removes it; Ctrl+Z brings it back, the redo button
            // removes it again.
            session.click(on(animals.at(2)) + QPointF(4, -3));
            // A click a few pixels off an existing marker removes it instead of adding one, so 7
            // becomes 6.
            QCOMPARE(session.state().specimens().specimens().size(), 6);
            QTest::keyClick(&session.canvas(), Qt::Key_Z, Qt::ControlModifier);
            // Undo through the canvas shortcut puts the removed third marker back.
            QCOMPARE(session.state().specimens().specimens().size(), 7);
            QTest::mouseClick(session.main().toolbar()->undoRedo()->redoButton(), Qt::LeftButton);
            QCOMPARE(session.state().specimens().specimens().size(), 6);

            Tally tally = Tally::of(session);
            // Numbers are not renumbered after a removal: with 3 gone, Venus keeps 1 2 4 5 and
            // Anomia keeps 6 7.
            QCOMPARE(tally.entries,
                     (QStringList{QStringLiteral("Venus verrucosa (Mollusques): 4 ind.: 1 2 4 5"),
                                  QStringLiteral("Anomia ephippium (Mollusques): 2 ind.: 6 7")}));
            // The badge counts specimens of all species together: 4 + 2.
            QCOMPARE(tally.faunaBadge, 6);
            QCOMPARE(tally.counter, QStringLiteral("6 spécimens de faune identifiés"));
            QCOMPARE(tally.step, toString(WorkflowStep::AnalysisComplete));

            // The list's delete button removes the whole first entry; one undo restores it.
            auto *list = session.find<SpecimensSection>(QStringLiteral("faunaSpecimensSection"));
            // The delete button removes all four Venus specimens at once, leaving only the Anomia
            // entry and a badge of 2.
            QTest::mouseClick(list->entries().at(0)->deleteButton(), Qt::LeftButton);
            tally = Tally::of(session);
            QCOMPARE(tally.entries,
                     QStringList{QStringLiteral("Anomia ephippium (Mollusques): 2 ind.: 6 7")});
            QCOMPARE(tally.faunaBadge, 2);
            QTest::keyClick(&session.canvas(), Qt::Key_Z, Qt::ControlModifier);
            // A single undo brings back the whole entry and all four specimens, so the deletion
            // was one undo step.
            QCOMPARE(Tally::of(session).entries.size(), 2);
            QCOMPARE(session.state().specimens().specimens().size(), 6);

            // Save with a station, the fauna R file first.
            QLineEdit *station = session.find<ImageStationSection>()->stationField()->lineEdit();
            // The station typed here becomes the first column of every exported line.
            QTest::keyClicks(station, QStringLiteral("Roscoff 2"));
            QTest::mouseClick(session.main().sidePanel()->footer()->saveButton(), Qt::LeftButton);
            SaveDialog *dialog = session.main().saveLoad()->saveDialog();
            QTRY_VERIFY(dialog->isVisible());
            // The answer is set before the click that asks for a path, and calls() then shows
            // exactly one request.
            session.dialogs().answerSave(FileDialogs::Result::chosen(faunaPath));
            QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
            QCOMPARE(session.dialogs().calls().size(), 1);
            // The suggested name is "faune_" plus the photo's base name plus "_Output.txt".
            QCOMPARE(session.dialogs().calls().at(0).suggestedName,
                     QStringLiteral("faune_P7_faune_Output.txt"));
            session.dialogs().answerSave(FileDialogs::Result::chosen(analysisPath));
            QTest::mouseClick(dialog->saveSessionButton(), Qt::LeftButton);
            // The dialog closes only once the session file has been written.
            QTRY_VERIFY(!dialog->isVisible());
            // A copy is kept because this session is destroyed at the end of the block, before the
            // loaded specimens are compared.
            saved = session.state().specimens().specimens();
        }

        // One line per species, sorted by name, the first specimen's number and group.
        QCOMPARE(fileLines(faunaPath),
                 (QStringList{QStringLiteral("Station\tQuadratName\tRoiNumber\tType\tSpeciesName\t"
                                             "Group\tVariable\tValue\tUnit"),
                              QStringLiteral("Roscoff 2\tP7_faune.png\t6\tFaune\tAnomia ephippium\t"
                                             "Mollusques\tAbondance\t2\tind"),
                              QStringLiteral("Roscoff 2\tP7_faune.png\t1\tFaune\tVenus verrucosa\t"
                                             "Mollusques\tAbondance\t4\tind")}));

        // A fresh window over the same photo; the analysis through the Load button.
        E2eSession fresh(QStringLiteral("fr"));
        QVERIFY(fresh.isRunning());
        QVERIFY(fresh.loadPhoto(photo));
        // Fauna mode is chosen before loading, as in the first session.
        QTest::mouseClick(fresh.main().toolbar()->modeGroup()->button(AnalysisMode::Fauna),
                          Qt::LeftButton);
        fresh.dialogs().answerOpen(FileDialogs::Result::chosen(analysisPath));
        QTest::mouseClick(fresh.main().sidePanel()->footer()->loadButton(), Qt::LeftButton);
        const QList<Specimen> &loaded = fresh.state().specimens().specimens();
        // The expected export has one line per species, sorted by name, with the first specimen's
        // number as RoiNumber: 6 for Anomia and 1 for Venus.
        QCOMPARE(loaded.size(), saved.size());
        // Specimens are compared in list order, by number, species and first point. The 0.01
        // tolerance on the summed axis differences allows rounding through the saved file, and the
        // index names the failing specimen.
        for (qsizetype i = 0; i < saved.size(); ++i) {
            QCOMPARE(loaded.at(i).roiIndex, saved.at(i).roiIndex);
            QCOMPARE(loaded.at(i).speciesName, saved.at(i).speciesName);
            // std::get throws if a specimen holds coordinates of another kind, which would fail
            // the test.
            const QPointF was = std::get<QList<QPointF>>(saved.at(i).coordinates).at(0);
            const QPointF is = std::get<QList<QPointF>>(loaded.at(i).coordinates).at(0);
            QVERIFY2((was - is).manhattanLength() < 0.01, qPrintable(QString::number(i)));
        }
        const Tally reloaded = Tally::of(fresh);
        QCOMPARE(reloaded.entries,
                 (QStringList{QStringLiteral("Venus verrucosa (Mollusques): 4 ind.: 1 2 4 5"),
                              QStringLiteral("Anomia ephippium (Mollusques): 2 ind.: 6 7")}));
        // The reloaded list must show the same entries and the same count as before saving.
        QCOMPARE(reloaded.faunaBadge, 6);
        // No species is chosen after a load: the step waits for one, the markers stay shown.
        QCOMPARE(reloaded.step, toString(WorkflowStep::ImageLoaded));
        // The specimens section stays visible even though the step went back to ImageLoaded.
        // isVisibleTo checks only up to the side panel.
        QVERIFY(fresh.main()
                    .sidePanel()
                    ->section(SectionKey::Specimens)
                    ->isVisibleTo(fresh.main().sidePanel()));

        // The fresh window exports the same fauna file.
        const QString again = dir.filePath(QStringLiteral("faune-again.txt"));
        QTest::mouseClick(fresh.main().sidePanel()->footer()->saveButton(), Qt::LeftButton);
        SaveDialog *dialog = fresh.main().saveLoad()->saveDialog();
        QTRY_VERIFY(dialog->isVisible());
        fresh.dialogs().answerSave(FileDialogs::Result::chosen(again));
        QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
        // No station is typed in this window, so a matching export shows the station was restored
        // from the loaded analysis.
        QCOMPARE(fileLines(again), fileLines(faunaPath));
    }
};

DUVUVED_TEST(FaunaSessionTest)
#include "tst_FaunaSession.moc"
