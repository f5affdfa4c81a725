/*
 * End-to-end tests that drive a flora analysis through the main window with simulated mouse and
 * key input, then read the results back from the specimen store, the side panel and the written
 * files. FloraHand takes points in canvas space and maps them through the current zoom and pan, so
 * a shape drawn after zooming still lands on the intended canvas coordinates. listText flattens
 * the specimens section into one line per entry, so the list's grouping can be checked. The first
 * test calibrates, draws five outlines, removes and restores one, saves and exports, then reloads
 * the analysis into a second session and compares everything. The second test checks that number
 * keys pick a group and a species straight after calibrating.
 */
#include "TestRegistry.h"

#include "E2eFlora.h"
#include "E2eSession.h"

#include "app/sections/DrawingToolButton.h"
#include "app/sections/DrawingToolSelector.h"
#include "app/sections/ScaleCalibrationSection.h"
#include "app/sections/ScaleLengthField.h"
#include "app/sections/SpeciesSection.h"
#include "app/sections/SpecimenChipRow.h"
#include "app/sections/SpecimenEntry.h"
#include "app/sections/SpecimensSection.h"
#include "app/sidepanel/PanelFooter.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "base/widgets/Chip.h"
#include "base/widgets/Section.h"
#include "base/widgets/SelectField.h"
#include "canvas/ZoomProvider.h"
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

#include <numbers>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// The flora session's hand on the canvas: points in canvas space, mapped through the view.
struct FloraHand
{
    // Borrowed, not owned: the session must outlive the hand.
    E2eSession &session;

    // Zoom and pan are read on every call, so the mapping follows a zoom change made mid-drawing.
    // For example, with zoom 2 and pan (10, 20), canvas (100, 50) maps to surface (210, 120).
    QPointF surface(QPointF canvasPoint)
    {
        const ZoomProvider &zoom = session.state().zoom();
        return zoom.panOffset() + zoom.zoomLevel() * canvasPoint;
    }
    void click(QPointF at) { session.click(surface(at)); }
    // Presses at the first point, moves through every later point, and releases at the last one,
    // so a three-point path gives one intermediate move. The path must not be empty, since first()
    // and last() are called on it.
    void drag(const QList<QPointF> &path)
    {
        session.press(surface(path.first()));
        for (const QPointF &point : path.mid(1))
            session.moveHeld(surface(point));
        session.release(surface(path.last()));
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // The canvas took the focus at the first press: keys go to it, as the platform sends them.
        QTest::keyClick(&session.canvas(), key, modifiers);
    }
    // The tool buttons live inside the Species section, and a header click toggles that section.
    // The header is therefore clicked only when the section is collapsed, since clicking it when
    // open would hide the buttons.
    void chooseTool(DrawingTool tool)
    {
        Section *section = session.main().sidePanel()->section(SectionKey::Species);
        if (!section->isExpanded())
            QTest::mouseClick(section->header(), Qt::LeftButton);
        auto *button = session.find<SpeciesSection>(QStringLiteral("floraSpeciesSection"))
                           ->toolSelector()
                           ->button(tool);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// Each entry becomes "name: total: chip, chip…". Outlines of one species share a single entry,
// which is what the size check of 1 below relies on.
QStringList listText(E2eSession &session)
{
    QStringList entries;
    for (const SpecimenEntry *entry :
         session.find<SpecimensSection>(QStringLiteral("floraSpecimensSection"))->entries()) {
        QStringList chips;
        for (const SpecimenChipRow::Item &item : entry->chipRow()->items())
            chips << item.label;
        entries << QStringLiteral("%1: %2: %3")
                       .arg(entry->nameLabel()->text(), entry->totalChip()->text(),
                            chips.join(QStringLiteral(", ")));
    }
    return entries;
}

} // namespace

// A flora analysis through the window: calibrate with a reference line in two segments, choose
// a group and a species, outline with each of the four tools (one polygon zoomed into half way),
// remove one outline by a click and bring it back, save, load into a fresh window and export the
// flora R file.
class FloraSessionTest : public QObject
{
    Q_OBJECT
private slots:
    // Settings are cleared before and after each test, so stored preferences cannot carry from one
    // test into the next.
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void calibrateDrawSaveLoadAndExport()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("P9_flore.png"));
        // The photo is 1200 × 800, so every canvas point used below (x up to 1100, y up to 700)
        // lies on it.
        QVERIFY(patternPhoto(1200, 800).save(photo));
        const QString analysisPath = dir.filePath(QStringLiteral("analysis.json"));
        const QString floraPath = dir.filePath(QStringLiteral("flore.txt"));

        // These values outlive the first session's scope, so the second session can be compared
        // after the first window is gone.
        QList<Specimen> saved;
        ScaleCalibration savedCalibration;
        {
            E2eSession session;
            QVERIFY(session.isRunning());
            QVERIFY(session.loadPhoto(photo));
            FloraHand hand{session};
            SpecimenProvider &store = session.state().specimens();
            QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Flora),
                              Qt::LeftButton);
            QCOMPARE(toString(session.step()), toString(WorkflowStep::ImageLoaded));

            // The reference line in two segments along one edge: 500 units for 25 cm.
            auto *scale = session.find<ScaleCalibrationSection>();
            QVERIFY(scale && scale->isVisible());
            QTest::mouseClick(scale->startButton(), Qt::LeftButton);
            QVERIFY(store.isDrawingScale());
            // The second drag starts where the first ended, and the store keeps only the outer
            // ends. That gives a length of (300 − 100) + (600 − 300) = 500 units.
            hand.drag({{100, 700}, {200, 700}, {300, 700}});
            hand.drag({{300, 700}, {450, 700}, {600, 700}});
            // The window shows the surface scaled: pointer positions are whole widget pixels.
            QCOMPARE(store.scaleLinePoints().size(), 2);
            QVERIFY(near(store.scaleLinePoints().at(0).x(), 100, 1.5));
            QVERIFY(near(store.scaleLinePoints().at(1).x(), 600, 1.5));
            completeScale(session, QStringLiteral("25"));
            QVERIFY(store.scaleCalibration().isCalibrated);
            QCOMPARE(store.scaleCalibration().referenceLength, 25.0);
            QVERIFY(near(store.scaleCalibration().pixelLength, 500, 2));
            QCOMPARE(toString(session.step()), toString(WorkflowStep::ScaleCalibrated));

            // 20 units per cm from here on.
            const FloraChoice choice = firstFloraSpecies(session);
            QVERIFY(chooseFloraSpecies(session, choice));
            QCOMPARE(toString(session.step()), toString(WorkflowStep::FloraSpeciesSelected));

            // Freehand: a square of 100 units, 25 cm².
            hand.chooseTool(DrawingTool::Freehand);
            hand.drag({{100, 100},
                       {150, 100},
                       {200, 100},
                       {200, 150},
                       {200, 200},
                       {150, 200},
                       {100, 200},
                       {100, 150}});
            // Circle of radius 60 units (3 cm).
            hand.chooseTool(DrawingTool::Circle);
            // The drag runs from the centre outward: the radius is 460 − 400 = 60 units. At 20
            // units per cm that is 3 cm, giving 9π ≈ 28.27 cm².
            hand.drag({{400, 150}, {430, 150}, {460, 150}});
            // Rectangle of 200 × 100 units, 50 cm².
            hand.chooseTool(DrawingTool::Rectangle);
            hand.drag({{600, 100}, {700, 150}, {800, 200}});
            // Polygon closed by a click near its first vertex: a triangle of 10 000 units².
            hand.chooseTool(DrawingTool::Polygon);
            hand.click({900, 100});
            hand.click({1100, 100});
            hand.click({900, 200});
            // (905, 103) lies within a few units of the first vertex (900, 100), so this click
            // closes the shape rather than adding a vertex. Base 200 and height 100 give 10 000
            // units², which is 10 000 / 400 = 25 cm².
            hand.click({905, 103});
            QCOMPARE(store.specimenCount(SpecimenType::Flora), 4);
            // Polygon finished by Enter, zoomed into half way: 120 × 120 units, 36 cm².
            hand.click({500, 350});
            hand.click({620, 350});
            // Zooming happens after two vertices. The remaining clicks still reach (620, 470) and
            // (500, 470) because surface() reads the new zoom.
            hand.key(Qt::Key_Plus, Qt::ControlModifier);
            QVERIFY(session.state().zoom().zoomLevel() > 1.0);
            hand.click({620, 470});
            hand.click({500, 470});
            hand.key(Qt::Key_Return);
            hand.key(Qt::Key_0, Qt::ControlModifier);
            QCOMPARE(store.specimenCount(SpecimenType::Flora), 5);
            // The step moves to AnalysisComplete once outlines exist.
            QCOMPARE(toString(session.step()), toString(WorkflowStep::AnalysisComplete));

            const QList<Specimen> &drawn = store.specimens();
            const QStringList types{QStringLiteral("freehand"), QStringLiteral("circle"),
                                    QStringLiteral("rectangle"), QStringLiteral("polygon"),
                                    QStringLiteral("polygon")};
            // Each area may be off by 4 % of itself, allowing for pointer rounding to whole widget
            // pixels.
            const QList<double> areas{25, 9 * std::numbers::pi, 50, 25, 36};
            for (qsizetype i = 0; i < drawn.size(); ++i) {
                QCOMPARE(drawn.at(i).shape()->shapeType, types.at(i));
                QVERIFY2(near(*drawn.at(i).area, areas.at(i), 0.04 * areas.at(i)),
                         qPrintable(QStringLiteral("%1: %2").arg(i).arg(*drawn.at(i).area)));
                // ROI numbers count from 1 in drawing order.
                QCOMPARE(drawn.at(i).roiIndex, int(i + 1));
            }

            // A click on the circle removes it a moment later; Ctrl+Z brings it back.
            hand.click({420, 170});
            QCOMPARE(store.specimenCount(SpecimenType::Flora), 5);
            QTRY_COMPARE(store.specimenCount(SpecimenType::Flora), 4);
            QTest::keyClick(&session.canvas(), Qt::Key_Z, Qt::ControlModifier);
            // Undo is checked without waiting, so the restore must happen within the key event.
            QCOMPARE(store.specimenCount(SpecimenType::Flora), 5);

            const QStringList list = listText(session);
            // All five outlines are of one species, so the list holds a single entry.
            QCOMPARE(list.size(), 1);
            QVERIFY2(list.first().startsWith(choice.species.name + QStringLiteral(": ")),
                     qPrintable(list.first()));
            QVERIFY2(list.first().endsWith(QStringLiteral("(5)")), qPrintable(list.first()));

            // Save with a station, the flora R file first.
            QLineEdit *station = session.find<ImageStationSection>()->stationField()->lineEdit();
            QTest::keyClicks(station, QStringLiteral("Glenan 4"));
            QTest::mouseClick(session.main().sidePanel()->footer()->saveButton(), Qt::LeftButton);
            SaveDialog *dialog = session.main().saveLoad()->saveDialog();
            QTRY_VERIFY(dialog->isVisible());
            // Each file dialog's answer is queued before the click that opens it. calls().at(0) is
            // the first request, the export's, and its suggested name is built from the photo's
            // base name.
            session.dialogs().answerSave(FileDialogs::Result::chosen(floraPath));
            QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
            QCOMPARE(session.dialogs().calls().at(0).suggestedName,
                     QStringLiteral("flore_P9_flore_Output.txt"));
            session.dialogs().answerSave(FileDialogs::Result::chosen(analysisPath));
            QTest::mouseClick(dialog->saveSessionButton(), Qt::LeftButton);
            // The dialog closes only after the session has been saved, so its closing marks that
            // the JSON file is written.
            QTRY_VERIFY(!dialog->isVisible());
            saved = store.specimens();
            savedCalibration = store.scaleCalibration();
        }

        double total = 0;
        for (const Specimen &specimen : saved)
            total += *specimen.area;
        // Expected total: 25 + 50 + 25 + 36 = 136, plus 9π, giving about 164.27 cm². The tolerance
        // of 3 covers the per-shape rounding.
        QVERIFY(near(total, 136 + 9 * std::numbers::pi, 3.0));
        // The first data row carries the summed area of all five outlines, formatted to three
        // decimals, under ROI number 1 with the species and group of the first outline.
        const QStringList expected{
            QStringLiteral("Station\tQuadratName\tRoiNumber\tType\tSpeciesName\tGroup\tVariable\t"
                           "Value\tUnit"),
            QStringLiteral("Glenan 4\tP9_flore.png\t1\tFlore\t%1\t%2\tArea\t%3\tcm2")
                .arg(saved.first().speciesName, saved.first().group)
                .arg(total, 0, 'f', 3)};
        QCOMPARE(fileLines(floraPath).mid(0, 2), expected);

        // A fresh window over the same photo; the analysis through the Load button.
        E2eSession fresh;
        QVERIFY(fresh.isRunning());
        QVERIFY(fresh.loadPhoto(photo));
        QTest::mouseClick(fresh.main().toolbar()->modeGroup()->button(AnalysisMode::Flora),
                          Qt::LeftButton);
        // The open-file answer is queued before Load is clicked, as with saving.
        fresh.dialogs().answerOpen(FileDialogs::Result::chosen(analysisPath));
        QTest::mouseClick(fresh.main().sidePanel()->footer()->loadButton(), Qt::LeftButton);
        const SpecimenProvider &store = fresh.state().specimens();
        // Loading is waited for, not assumed to be done within the click.
        QTRY_COMPARE(store.specimens().size(), saved.size());
        const ScaleCalibration &calibration = store.scaleCalibration();
        QVERIFY(calibration.isCalibrated);
        QVERIFY(near(calibration.pixelLength, savedCalibration.pixelLength, 0.01));
        QCOMPARE(calibration.referenceLength, 25.0);
        QCOMPARE(calibration.scaleLinePoints.size(), 2);
        // Order, ROI numbers, shape types and areas must all survive the round trip through the
        // JSON file.
        for (qsizetype i = 0; i < saved.size(); ++i) {
            QCOMPARE(store.specimens().at(i).roiIndex, saved.at(i).roiIndex);
            QCOMPARE(store.specimens().at(i).shape()->shapeType, saved.at(i).shape()->shapeType);
            QVERIFY(near(*store.specimens().at(i).area, *saved.at(i).area, 0.001));
        }
        QCOMPARE(listText(fresh).size(), 1);

        // The fresh window exports the same flora file.
        const QString again = dir.filePath(QStringLiteral("flore-again.txt"));
        QTest::mouseClick(fresh.main().sidePanel()->footer()->saveButton(), Qt::LeftButton);
        SaveDialog *dialog = fresh.main().saveLoad()->saveDialog();
        QTRY_VERIFY(dialog->isVisible());
        fresh.dialogs().answerSave(FileDialogs::Result::chosen(again));
        QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
        // The whole export is compared this time, not just the first two lines, so the reloaded
        // window must reproduce every line.
        QCOMPARE(fileLines(again), fileLines(floraPath));
    }

    // The length typed, the calibration completed: the number keys choose the group and the
    // species at once, without a click on the canvas first.
    void numberKeysRightAfterCalibrating()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("P9_flore.png"));
        QVERIFY(patternPhoto(1200, 800).save(photo));
        E2eSession session;
        QVERIFY(session.loadPhoto(photo));
        FloraHand hand{session};
        SpecimenProvider &store = session.state().specimens();
        QTest::mouseClick(session.main().toolbar()->modeGroup()->button(AnalysisMode::Flora),
                          Qt::LeftButton);
        auto *scale = session.find<ScaleCalibrationSection>();
        QLineEdit *length = scale->lengthField()->lineEdit();
        // The length is typed before the scale is started, unlike in the first test, where it is
        // entered after drawing.
        QTest::mouseClick(length, Qt::LeftButton);
        length->selectAll();
        QTest::keyClicks(length, QStringLiteral("25"));
        QTest::mouseClick(scale->startButton(), Qt::LeftButton);
        hand.drag({{100, 700}, {350, 700}, {600, 700}});
        // Stop ends the line-drawing, then Complete applies the calibration.
        QTest::mouseClick(scale->stopButton(), Qt::LeftButton);
        QTest::mouseClick(scale->completeButton(), Qt::LeftButton);
        QVERIFY(store.scaleCalibration().isCalibrated);

        // The key goes wherever focus sits after Complete, falling back to the window if nothing
        // has focus, as the platform would deliver it.
        QWidget *focus =
            QApplication::focusWidget() ? QApplication::focusWidget() : &session.window();
        // Shift+1 is expected to select the first flora group, and plain 1 the first species of
        // that group.
        QTest::keyClick(focus, Qt::Key_1, Qt::ShiftModifier);
        const SpeciesGroup group = session.state().species().getFloraGroups().first();
        QCOMPARE(store.selectedGroupId().value_or(QString()), *group.id);
        // Focus is read again, since selecting a group may move it.
        focus = QApplication::focusWidget() ? QApplication::focusWidget() : &session.window();
        QTest::keyClick(focus, Qt::Key_1);
        const Species species = session.state().species().getSpeciesByGroupId(*group.id).first();
        QCOMPARE(store.selectedSpeciesId().value_or(QString()), *species.id);
    }
};

DUVUVED_TEST(FloraSessionTest)
#include "tst_FloraSession.moc"
