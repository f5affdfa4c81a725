/*
 * Drives MainToolbar through ToolbarFixture, which wires real holders into a shown window, using
 * real mouse clicks and direct changes to the holders. The tests cover the cell counter and Fill
 * button, the specimen chips and mode badges, the mode buttons, undo and redo per mode, texts and
 * tooltips in English and French, elision of the file name, wrapping on narrow widths, and a
 * toolbar height that stays fixed while the user works. Many checks use QTRY_ because language
 * switches, hover animations and layout updates only land on later turns of the event loop.
 */
#include "TestRegistry.h"
#include "tst_ToolbarFixture.h"

#include "app/toolbar/FillButton.h"
#include "app/toolbar/FillHoverEffect.h"
#include "app/toolbar/ToolbarCounterGroup.h"
#include "app/toolbar/ToolbarFileGroup.h"
#include "app/toolbar/ToolbarModeGroup.h"
#include "app/toolbar/UndoRedoButtons.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Badge.h"
#include "base/widgets/Chip.h"
#include "base/widgets/ElidedLabel.h"
#include "base/widgets/Theme.h"
#include "base/widgets/ToggleButtonGroup.h"
#include "canvas/ZoomControls.h"
#include "canvas/ZoomHelp.h"
#include "categories/CategoryColors.h"

#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace duvuved;
using namespace duvuved::test;

// The main toolbar driven with real clicks over real holders.
class ToolbarTest : public QObject
{
    Q_OBJECT

    static Category sediment() { return simpleCategorySet().at(2); }

private slots:
    // The grid starts with 225 cells, all uncategorised. The Fill button shows only while a
    // category is chosen.
    void counterWithoutImageAndFillOnlyWithACategory()
    {
        ToolbarFixture f;
        ToolbarCounterGroup *counters = f.toolbar->counterGroup();
        QCOMPARE(counters->cellsChip()->text(), QStringLiteral("0 of 225 cells categorized"));
        QVERIFY(counters->cellsChip()->isVisible());
        // With nothing categorised the chip keeps the plain text colour; the next test sees it
        // turn to the success colour once cells are painted.
        QCOMPARE(counters->cellsChip()->color(), Theme::textPrimary);
        QCOMPARE(f.toolbar->fileGroup()->nameLabel()->text(), QStringLiteral("No image loaded"));
        QVERIFY(!counters->fillButton()->isVisible());

        f.categories.setCategory(sediment());
        QVERIFY(counters->fillButton()->isVisible());
        // No cell is painted yet, so Fill offers all 225.
        QCOMPARE(counters->fillButton()->text(), QStringLiteral("Fill 225"));
        f.categories.setCategory(std::nullopt);
        QVERIFY(!counters->fillButton()->isVisible());
    }

    void fillButtonFillsTheRemainingCellsOnce()
    {
        ToolbarFixture f;
        ToolbarCounterGroup *counters = f.toolbar->counterGroup();
        // The live grid layer answers the notification; here the test does.
        int requests = 0;
        // The window is the connection context, so the lambda lives only as long as the fixture.
        // The counter lets the test check that one click sends exactly one request.
        QObject::connect(&f.gridEvents, &GridEvents::fillRemainingCellsRequested, &f.window, [&] {
            ++requests;
            // Fills every uncategorised cell with the chosen category, which is sediment here.
            f.categories.fillRemainingCells(f.grid.grid());
        });
        // Paints cells 1 to 12 with the first category of the set.
        f.paintCells(12, simpleCategorySet().at(0));
        f.categories.setCategory(sediment());

        FillButton *fill = counters->fillButton();
        QCOMPARE(counters->cellsChip()->text(), QStringLiteral("12 of 225 cells categorized"));
        QCOMPARE(counters->cellsChip()->color(), Theme::success);
        QVERIFY(fill->isVisible());
        // 225 − 12 = 213 cells remain, and the tooltip names both that count and the chosen
        // category.
        QCOMPARE(fill->text(), QStringLiteral("Fill 213"));
        QCOMPARE(fill->toolTip(), QStringLiteral("Fill the 213 remaining cells with Sediment"));
        QCOMPARE(fill->color(), categoryQColor(sediment().color));
        QCOMPARE(fill->font().weight(), QFont::Bold);

        QTest::mouseClick(fill, Qt::LeftButton);
        QCOMPARE(requests, 1);
        QCOMPARE(f.categories.cellCategories().size(), 225);
        // Cell 13 was the first unpainted cell and now holds sediment; cell 1 keeps its earlier
        // category, so the fill leaves painted cells alone.
        QCOMPARE(f.categories.cellCategories().value(13)->id, sediment().id);
        QCOMPARE(f.categories.cellCategories().value(1)->id, simpleCategorySet().at(0).id);
        QCOMPARE(counters->cellsChip()->text(), QStringLiteral("225 of 225 cells categorized"));
        // With no cells left to fill, the button hides itself.
        QVERIFY(!fill->isVisible());
        // One undo step brings the twelve back.
        QTest::mouseClick(f.toolbar->undoRedo()->undoButton(), Qt::LeftButton);
        // The whole fill is recorded as a single history step, so the map returns to exactly the
        // 12 painted cells and the button comes back.
        QCOMPARE(f.categories.cellCategories().size(), 12);
        QVERIFY(fill->isVisible());
    }

    void fillTooltipNamesTheCategoryInTheLanguage()
    {
        ToolbarFixture f;
        // Painting 224 cells leaves one, which selects the singular wording.
        f.paintCells(224, sediment());
        f.categories.setCategory(simpleCategorySet().at(0));
        FillButton *fill = f.toolbar->counterGroup()->fillButton();
        QCOMPARE(fill->toolTip(), QStringLiteral("Fill the remaining cell with Alive Maërl"));
        f.load(QStringLiteral("fr"));
        // Widgets re-read their texts on a later turn of the loop, so the French tooltip is
        // awaited with QTRY.
        QTRY_COMPARE(fill->toolTip(),
                     QStringLiteral("Remplir la cellule restante avec Maërl vivant"));
        QCOMPARE(fill->text(), QStringLiteral("Remplir 1"));
        // Clearing every cell switches the tooltip back to the plural wording with 225.
        f.categories.setCellCategories({});
        QCOMPARE(fill->toolTip(),
                 QStringLiteral("Remplir les 225 cellules restantes avec Maërl vivant"));
    }

    void fillButtonHoverKeepsItsColour()
    {
        ToolbarFixture f;
        f.categories.setCategory(sediment());
        FillButton *fill = f.toolbar->counterGroup()->fillButton();
        const QColor colour = fill->color();
        // Hovering runs the hover animation to completion. At full progress, opacity and scale
        // reach the class constants, while the base colour must not change.
        QTest::mouseMove(fill, fill->rect().center());
        QTRY_COMPARE(fill->hoverEffect()->progress(), 1.0);
        QCOMPARE(fill->hoverEffect()->currentOpacity(), FillButton::kHoverOpacity);
        QCOMPARE(fill->hoverEffect()->currentScale(), FillButton::kHoverScale);
        QCOMPARE(fill->color(), colour);
        // Moving to the window's bottom-left corner takes the pointer off the button and plays the
        // animation back to 0.
        QTest::mouseMove(&f.window, QPoint(5, f.window.height() - 5));
        QTRY_COMPARE(fill->hoverEffect()->progress(), 0.0);

        // Hidden under the pointer (the fill was done), it comes back unfaded.
        QTest::mouseMove(fill, fill->rect().center());
        QTRY_COMPARE(fill->hoverEffect()->progress(), 1.0);
        // The button is hidden while the pointer rests on it, and the pointer then leaves while it
        // is hidden. When it shows again, progress must start at 0 rather than staying at full
        // hover.
        f.categories.setCategory(std::nullopt);
        QVERIFY(!fill->isVisible());
        QTest::mouseMove(&f.window, QPoint(5, f.window.height() - 5));
        f.categories.setCategory(sediment());
        QVERIFY(fill->isVisible());
        QCOMPARE(fill->hoverEffect()->progress(), 0.0);
    }

    // Rows cover singular and plural forms in both languages for both specimen types. The type is
    // stored as an int and cast back to SpecimenType in the test.
    void specimenChips_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        const int fauna = int(SpecimenType::Fauna);
        const int flora = int(SpecimenType::Flora);
        QTest::newRow("en fauna 1") << "en" << fauna << 1 << "1 fauna specimen identified";
        QTest::newRow("en fauna 2") << "en" << fauna << 2 << "2 fauna specimens identified";
        QTest::newRow("fr fauna 1") << "fr" << fauna << 1 << "1 spécimen de faune identifié";
        QTest::newRow("fr fauna 3") << "fr" << fauna << 3 << "3 spécimens de faune identifiés";
        QTest::newRow("en flora 1") << "en" << flora << 1 << "1 flora specimen identified";
        QTest::newRow("fr flora 2") << "fr" << flora << 2 << "2 spécimens de flore identifiés";
    }

    void specimenChips()
    {
        QFETCH(QString, language);
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(QString, expected);
        ToolbarFixture f;
        f.load(language);
        const auto kind = SpecimenType(type);
        const AnalysisMode mode =
            kind == SpecimenType::Fauna ? AnalysisMode::Fauna : AnalysisMode::Flora;
        ToolbarCounterGroup *counters = f.toolbar->counterGroup();
        Chip *chip = kind == SpecimenType::Fauna ? counters->faunaChip() : counters->floraChip();
        Chip *other = kind == SpecimenType::Fauna ? counters->floraChip() : counters->faunaChip();

        // Switching to the chosen specimen mode with a real click.
        QTest::mouseClick(f.toolbar->modeGroup()->button(mode), Qt::LeftButton);
        QCOMPARE(toString(f.specimens.analysisMode()), toString(mode));
        // Nothing identified yet: no chip, and the cell counter belongs to categories mode.
        QVERIFY(!chip->isVisible());
        QVERIFY(!counters->cellsChip()->isVisible());
        QVERIFY(!counters->fillButton()->isVisible());
        for (int i = 0; i < count; ++i)
            f.specimens.addSpecimen(testSpecimen(kind, QPointF(i, i)));
        QVERIFY(chip->isVisible());
        QVERIFY(!other->isVisible());
        QCOMPARE(chip->text(), expected);
        // Fauna chips use the primary colour and flora chips the success colour.
        QCOMPARE(chip->color(), kind == SpecimenType::Fauna ? Theme::primary : Theme::success);
    }

    void modeButtonsSwitchAndThePressedOneChangesNothing()
    {
        ToolbarFixture f;
        ToolbarModeGroup *group = f.toolbar->modeGroup();
        // Counts analysisModeChanged emissions, so a click that changes nothing can be told apart
        // from a real switch.
        QSignalSpy modes(&f.specimens, &SpecimenProvider::analysisModeChanged);
        QVERIFY(group->button(AnalysisMode::Categories)->isChecked());
        QCOMPARE(group->button(AnalysisMode::Categories)->accessibleName(),
                 QStringLiteral("categories"));
        QCOMPARE(group->button(AnalysisMode::Fauna)->accessibleName(), QStringLiteral("fauna"));
        QCOMPARE(group->button(AnalysisMode::Flora)->accessibleName(), QStringLiteral("flora"));

        // Clicking the already checked Categories button must emit no change.
        QTest::mouseClick(group->button(AnalysisMode::Categories), Qt::LeftButton);
        QCOMPARE(modes.size(), 0);
        QVERIFY(group->button(AnalysisMode::Categories)->isChecked());

        f.specimens.setSelectedGroupId(QStringLiteral("some-group"));
        // A real switch clears the selected group.
        QTest::mouseClick(group->button(AnalysisMode::Flora), Qt::LeftButton);
        QCOMPARE(toString(f.specimens.analysisMode()), toString(AnalysisMode::Flora));
        QCOMPARE(modes.size(), 1);
        QVERIFY(!f.specimens.selectedGroupId());
        f.specimens.setSelectedGroupId(QStringLiteral("some-group"));
        QTest::mouseClick(group->button(AnalysisMode::Flora), Qt::LeftButton);
        QCOMPARE(modes.size(), 1);
        // Pressing the pressed button does not count as a mode change: the choice stays.
        QCOMPARE(f.specimens.selectedGroupId(), std::optional(QStringLiteral("some-group")));
        QVERIFY(group->button(AnalysisMode::Flora)->isChecked());
        QVERIFY(!group->button(AnalysisMode::Categories)->isChecked());
        // The button group's current id is the mode's enum value.
        QCOMPARE(group->buttons()->currentId(), int(AnalysisMode::Flora));

        // A mode set elsewhere shows in the buttons.
        f.specimens.setAnalysisMode(AnalysisMode::Fauna);
        QVERIFY(group->button(AnalysisMode::Fauna)->isChecked());
        QVERIFY(!group->button(AnalysisMode::Flora)->isChecked());
    }

    void badgesCountInEveryMode()
    {
        ToolbarFixture f;
        ToolbarModeGroup *group = f.toolbar->modeGroup();
        QVERIFY(!group->faunaBadge()->isVisible());
        QVERIFY(!group->floraBadge()->isVisible());
        // Each type's specimens are added in its own mode, giving 2 fauna and 1 flora.
        f.specimens.setAnalysisMode(AnalysisMode::Fauna);
        f.specimens.addSpecimen(testSpecimen(SpecimenType::Fauna, {1, 1}));
        f.specimens.addSpecimen(testSpecimen(SpecimenType::Fauna, {2, 2}));
        f.specimens.setAnalysisMode(AnalysisMode::Flora);
        f.specimens.addSpecimen(testSpecimen(SpecimenType::Flora));
        // Both badges show their counts whichever mode is active.
        for (const AnalysisMode mode :
             {AnalysisMode::Categories, AnalysisMode::Fauna, AnalysisMode::Flora}) {
            QTest::mouseClick(group->button(mode), Qt::LeftButton);
            QCOMPARE(toString(f.specimens.analysisMode()), toString(mode));
            QVERIFY(group->faunaBadge()->isVisible());
            QCOMPARE(group->faunaBadge()->displayText(), QStringLiteral("2"));
            QVERIFY(group->floraBadge()->isVisible());
            QCOMPARE(group->floraBadge()->displayText(), QStringLiteral("1"));
        }
        // The discs sit over the buttons' top-right corners, inside the toolbar.
        const QRect faunaButton = group->button(AnalysisMode::Fauna)->geometry();
        const QRect badge = group->faunaBadge()->geometry();
        // A point 5 px inside the fauna button's top-right corner must lie inside the badge, and
        // the badge must be at least 16 × 16.
        QVERIFY(badge.contains(faunaButton.topRight() + QPoint(-5, 5)));
        QVERIFY(group->buttons()->rect().contains(group->floraBadge()->geometry()));
        QVERIFY(badge.width() >= 16 && badge.height() >= 16);

        // Undoing the flora specimen hides its badge; the fauna badge stays.
        QTest::mouseClick(f.toolbar->undoRedo()->undoButton(), Qt::LeftButton);
        QVERIFY(!group->floraBadge()->isVisible());
        QVERIFY(group->faunaBadge()->isVisible());
    }

    void undoRedoButtonsFollowTheModeHistory()
    {
        ToolbarFixture f;
        ActionButton *undo = f.toolbar->undoRedo()->undoButton();
        ActionButton *redo = f.toolbar->undoRedo()->redoButton();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->toolTip(), QStringLiteral("Nothing to undo"));
        QCOMPARE(redo->toolTip(), QStringLiteral("Nothing to redo"));

        // Painting 3 cells in Categories mode fills only that mode's history.
        f.paintCells(3, sediment());
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo (Ctrl+Z)"));

        // Fauna has its own history, empty so far.
        QTest::mouseClick(f.toolbar->modeGroup()->button(AnalysisMode::Fauna), Qt::LeftButton);
        // The fauna history is empty, so undo is disabled even though the cell history is not.
        QVERIFY(!undo->isEnabled());
        f.specimens.addSpecimen(testSpecimen(SpecimenType::Fauna));
        QVERIFY(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QVERIFY(f.specimens.specimens().isEmpty());
        // Undoing in Fauna mode leaves the 3 painted cells in place.
        QCOMPARE(f.categories.cellCategories().size(), 3);
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        QCOMPARE(redo->toolTip(), QStringLiteral("Redo (Ctrl+Y)"));
        QTest::mouseClick(redo, Qt::LeftButton);
        QCOMPARE(f.specimens.specimens().size(), 1);

        // Back in categories mode the buttons act on the cells again.
        QTest::mouseClick(f.toolbar->modeGroup()->button(AnalysisMode::Categories), Qt::LeftButton);
        // The cell history still holds its step; redo is off because nothing was undone in this
        // mode.
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QVERIFY(f.categories.cellCategories().isEmpty());
        // The undo here touches only the cells, so the fauna specimen stays.
        QCOMPARE(f.specimens.specimens().size(), 1);
        QTest::mouseClick(redo, Qt::LeftButton);
        QCOMPARE(f.categories.cellCategories().size(), 3);
    }

    void tooltipsInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        // Index order matters. 0 is the file caption, 1 the name label, 2 the mode caption, 3 to 5
        // the mode tooltips, 6 the chip tooltip, 7 and 8 the empty-history tooltips, 9 and 10 the
        // specimen chip tooltips, 11 the undo tooltip once there is history, and 12 the chip text.
        QTest::newRow("en") << "en"
                            << QStringList{"File:",
                                           "No image loaded",
                                           "Mode:",
                                           "Grid-based categorization analysis",
                                           "Fauna specimen identification",
                                           "Flora specimen identification",
                                           "Categorized cells",
                                           "Nothing to undo",
                                           "Nothing to redo",
                                           "Fauna specimens identified",
                                           "Flora specimens identified",
                                           "Undo (Ctrl+Z)",
                                           "0 of 225 cells categorized"};
        QTest::newRow("fr") << "fr"
                            << QStringList{"Fichier :",
                                           "Aucune image chargée",
                                           "Mode :",
                                           "Analyse de catégorisation basée sur grille",
                                           "Identification de spécimens de faune",
                                           "Identification de spécimens de flore",
                                           "Cellules catégorisées",
                                           "Rien à annuler",
                                           "Rien à refaire",
                                           "Spécimens de faune identifiés",
                                           "Spécimens de flore identifiés",
                                           "Annuler (Ctrl+Z)",
                                           "0 sur 225 cellules catégorisées"};
    }

    void tooltipsInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        ToolbarFixture f;
        // Start in the other language so every text is seen to change.
        f.load(language == QLatin1String("en") ? QStringLiteral("fr") : QStringLiteral("en"));
        f.load(language);
        ToolbarModeGroup *modes = f.toolbar->modeGroup();
        ToolbarCounterGroup *counters = f.toolbar->counterGroup();
        UndoRedoButtons *undoRedo = f.toolbar->undoRedo();
        // Waits until the widgets have re-read the new catalogue before checking the rest at once.
        QTRY_COMPARE(modes->button(AnalysisMode::Categories)->toolTip(), expected[3]);
        QCOMPARE(counters->cellsChip()->text(), expected[12]);
        // Takes the first QLabel child of a group as its caption.
        const auto caption = [](QWidget *group) {
            return group->findChildren<QLabel *>().constFirst()->text();
        };
        QCOMPARE(caption(f.toolbar->fileGroup()), expected[0]);
        QCOMPARE(f.toolbar->fileGroup()->nameLabel()->text(), expected[1]);
        QCOMPARE(caption(modes), expected[2]);
        QCOMPARE(modes->button(AnalysisMode::Fauna)->toolTip(), expected[4]);
        QCOMPARE(modes->button(AnalysisMode::Flora)->toolTip(), expected[5]);
        QCOMPARE(counters->cellsChip()->toolTip(), expected[6]);
        QCOMPARE(undoRedo->undoButton()->toolTip(), expected[7]);
        QCOMPARE(undoRedo->redoButton()->toolTip(), expected[8]);
        QCOMPARE(counters->faunaChip()->toolTip(), expected[9]);
        QCOMPARE(counters->floraChip()->toolTip(), expected[10]);
        // One painted cell gives undo a step, so its tooltip switches to the shortcut text.
        f.paintCells(1, sediment());
        QCOMPARE(undoRedo->undoButton()->toolTip(), expected[11]);

        // A disabled button still tells why when the pointer rests on it.
        ActionButton *redo = undoRedo->redoButton();
        QVERIFY(!redo->isEnabled());
        const QPoint centre = redo->rect().center();
        // Sends the tooltip help event straight to the redo button instead of relying on a real
        // hover.
        QHelpEvent help(QEvent::ToolTip, centre, redo->mapToGlobal(centre));
        QCoreApplication::sendEvent(redo, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), expected[8]);
        // Hides the tooltip so it does not carry into later tests.
        QToolTip::hideText();
    }

    void fileNameOnOneLineCutAt200Pixels()
    {
        QTemporaryDir dir;
        // Two small PNGs are saved to disk: one with a short name and one whose name is 60 'q'
        // plus ".png".
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        const QString shortName = QStringLiteral("station-12.png");
        const QString longName = QString(60, u'q') + QStringLiteral(".png");
        QVERIFY(photo.save(dir.filePath(shortName)));
        QVERIFY(photo.save(dir.filePath(longName)));

        ToolbarFixture f;
        ElidedLabel *name = f.toolbar->fileGroup()->nameLabel();
        QVERIFY(f.image.handleImageLoad(dir.filePath(shortName)));
        // The short name fits and is shown whole.
        QTRY_COMPARE(name->shownText(), shortName);
        QVERIFY(f.image.handleImageLoad(dir.filePath(longName)));
        QCOMPARE(name->text(), longName);
        // The long name keeps its full text but shows a version ending in the ellipsis character
        // U+2026. Both the shown text and the label stay within kMaxNameWidth.
        QTRY_VERIFY(name->shownText().endsWith(QChar(0x2026)));
        QVERIFY(name->fontMetrics().horizontalAdvance(name->shownText()) <=
                ToolbarFileGroup::kMaxNameWidth);
        QVERIFY(name->width() <= ToolbarFileGroup::kMaxNameWidth);
        QCOMPARE(name->font().weight(), QFont::Medium);

        // With less room than 200 px the name gives way sooner, still ending in "…", while
        // the caption keeps its colon.
        f.window.resize(320, 400);
        // At a 320-pixel window the name must shrink to more than 40 pixels under the cap.
        QTRY_VERIFY(name->width() < ToolbarFileGroup::kMaxNameWidth - 40);
        QVERIFY(name->shownText().endsWith(QChar(0x2026)));
        QVERIFY(name->fontMetrics().horizontalAdvance(name->shownText()) <= name->width());
        const QLabel *caption = f.toolbar->fileGroup()->findChild<QLabel *>();
        // The caption is never cut: its width covers its whole text.
        QVERIFY(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()));
    }

    // Too narrow for one line, the groups that do not fit carry on at the start of the next
    // line, none squeezed over another and each at least at its minimum size; widening brings
    // them back on one line.
    void narrowBarWrapsWithoutOverlap()
    {
        ToolbarFixture f;
        // French texts are longer, so wrapping starts at wider widths.
        f.load(QStringLiteral("fr"));
        const QList<QWidget *> groups{f.toolbar->fileGroup(), f.toolbar->modeGroup(),
                                      f.toolbar->counterGroup(), f.toolbar->zoomGroup(),
                                      f.toolbar->undoRedo()};
        const auto inBar = [&](QWidget *group) {
            // Maps each group's rectangle into toolbar coordinates so that groups in different
            // parents can be compared.
            return QRect(group->mapTo(f.toolbar, QPoint(0, 0)), group->size());
        };
        const auto checkGroups = [&] {
            // A group that changed its size asks its parents again through the event loop.
            for (int i = 0; i < 4; ++i)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            for (qsizetype i = 0; i < groups.size(); ++i) {
                const QRect rect = inBar(groups[i]);
                // Every group must lie inside the bar, be at least its minimum size hint and
                // overlap no later group. The class name identifies a failing group.
                QVERIFY2(f.toolbar->barRect().contains(rect), groups[i]->metaObject()->className());
                QVERIFY(groups[i]->width() >= groups[i]->minimumSizeHint().width());
                QVERIFY(groups[i]->height() >= groups[i]->minimumSizeHint().height());
                for (qsizetype j = i + 1; j < groups.size(); ++j)
                    QVERIFY2(!rect.intersects(inBar(groups[j])),
                             groups[j]->metaObject()->className());
            }
        };
        // Baseline height at the fixture's 1500-pixel width, on one line.
        const int oneLineHeight = f.toolbar->height();
        QCOMPARE(f.toolbar->lineCount(), 1);

        f.window.resize(700, 300);
        QTRY_VERIFY(f.toolbar->lineCount() > 1);
        QTRY_VERIFY(f.toolbar->height() > oneLineHeight);
        checkGroups();
        // When wrapped, undo/redo still sits at the bar's right edge, within 20 pixels.
        QVERIFY(inBar(f.toolbar->undoRedo()).right() >= f.toolbar->barRect().right() - 20);

        // Narrower still: every group on a line of its own.
        f.window.resize(380, 400);
        // At 380 pixels each of the five groups takes a line of its own.
        QTRY_COMPARE(f.toolbar->lineCount(), 5);
        checkGroups();

        f.window.resize(1500, 300);
        QTRY_COMPARE(f.toolbar->lineCount(), 1);
        QTRY_COMPARE(f.toolbar->height(), oneLineHeight);
        // Back on one line, the zoom and counter groups share a vertical centre.
        QCOMPARE(inBar(f.toolbar->zoomGroup()).center().y(),
                 inBar(f.toolbar->counterGroup()).center().y());

        // Just wide enough for one line: the Fill button showing up finds its room kept.
        int width = 1500;
        // Narrows the window 4 pixels at a time until the bar wraps or reaches 400. Processing
        // events lets lineCount update after each resize.
        while (f.toolbar->lineCount() == 1 && width > 400) {
            width -= 4;
            f.window.resize(width, 300);
            QCoreApplication::processEvents();
        }
        // Steps back to the last width that fitted on one line.
        f.window.resize(width + 4, 300);
        QTRY_COMPARE(f.toolbar->lineCount(), 1);
        const int height = f.toolbar->height();
        // Showing the Fill button at that width must change neither the line count nor the height,
        // so the counter group's room for the button is already reserved.
        f.categories.setCategory(sediment());
        QTRY_VERIFY(f.toolbar->counterGroup()->fillButton()->isVisible());
        checkGroups();
        QCOMPARE(f.toolbar->lineCount(), 1);
        QCOMPARE(f.toolbar->height(), height);
        QVERIFY(!inBar(f.toolbar->counterGroup()).intersects(inBar(f.toolbar->zoomGroup())));
    }

    // What the user does on the canvas never changes the toolbar's height, which would move
    // the photo under the pointer: the counters keep the room of their widest content, at
    // every width the toolbar gets in a window from 800 px wide (with the side panel open,
    // from 440 px).
    void heightKeepsWhileTheUserWorks_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<AnalysisMode>("mode");
        // Three rows per language, one for each mode.
        for (const char *language : {"en", "fr"}) {
            QTest::addRow("%s, first fauna specimen", language)
                << QString::fromLatin1(language) << AnalysisMode::Fauna;
            QTest::addRow("%s, first flora outline", language)
                << QString::fromLatin1(language) << AnalysisMode::Flora;
            QTest::addRow("%s, a category chosen and cells painted", language)
                << QString::fromLatin1(language) << AnalysisMode::Categories;
        }
    }

    void heightKeepsWhileTheUserWorks()
    {
        QFETCH(QString, language);
        QFETCH(AnalysisMode, mode);
        ToolbarFixture f;
        f.load(language);
        QTest::mouseClick(f.toolbar->modeGroup()->button(mode), Qt::LeftButton);
        // Flushes layout requests, then records heightForWidth at every width from 440 to 1600
        // inclusive.
        const auto heights = [&f] {
            for (int i = 0; i < 4; ++i)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QList<int> byWidth;
            for (int width = 440; width <= 1600; ++width)
                byWidth << f.toolbar->heightForWidth(width);
            return byWidth;
        };
        const QList<int> before = heights();
        switch (mode) {
        case AnalysisMode::Fauna:
            // The first fauna specimen makes the chip appear without changing any height.
            f.specimens.addSpecimen(testSpecimen(SpecimenType::Fauna));
            QVERIFY(f.toolbar->counterGroup()->faunaChip()->isVisible());
            QCOMPARE(heights(), before);
            // Adding 1199 more, at distinct points, brings the count to 1200, checked with four
            // digits.
            for (int i = 1; i < 1200; ++i)
                f.specimens.addSpecimen(testSpecimen(SpecimenType::Fauna, QPointF(i, i)));
            break;
        case AnalysisMode::Flora:
            f.specimens.addSpecimen(testSpecimen(SpecimenType::Flora));
            QVERIFY(f.toolbar->counterGroup()->floraChip()->isVisible());
            break;
        case AnalysisMode::Categories:
            // Choosing a category shows Fill; painting 112 cells then changes both the counter and
            // Fill's count (225 − 112 = 113).
            f.categories.setCategory(sediment());
            QVERIFY(f.toolbar->counterGroup()->fillButton()->isVisible());
            QCOMPARE(heights(), before);
            f.paintCells(112, sediment());
            break;
        }
        // After the changes, the height at every width must match the baseline taken before them.
        QCOMPARE(heights(), before);
    }
};

DUVUVED_TEST(ToolbarTest)
#include "tst_Toolbar.moc"
