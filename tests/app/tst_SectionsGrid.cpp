/*
 * Exercises the grid settings section over real Messages, WorkflowProvider and GridProvider
 * objects. Typing into the rows or columns field sets the grid at each keystroke, with values
 * clamped to 1..200 and a default of 15 for zero, empty or non-numeric text. The fields are
 * editable and the confirm button is shown only at AreaLocked. Confirming moves the workflow to
 * GridConfigured, which locks the fields, shows the active box and writes the grid in force into
 * the caption. The tests also check that the field text settles to the value in force, that
 * provider changes reach the fields, and that texts follow the language.
 */
#include "TestRegistry.h"

#include "app/sections/GridSettingsSection.h"
#include "base/Messages.h"
#include "base/WorkflowProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/SuccessBox.h"
#include "base/widgets/TextField.h"
#include "categories/GridProvider.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace duvuved;

namespace {

// The section over real holders, at AREA_LOCKED with a 20 × 9 grid unless told otherwise.
struct GridSectionFixture
{
    Messages messages;
    WorkflowProvider workflow;
    GridProvider grid;
    QWidget window;
    GridSettingsSection *section = nullptr;

    // Grid and step are set before the section is constructed, so the section starts from them.
    explicit GridSectionFixture(WorkflowStep step = WorkflowStep::AreaLocked)
    {
        messages.load(QStringLiteral("fr"));
        grid.setGrid({20, 9});
        workflow.setWorkflowStep(step);
        section = new GridSettingsSection(messages, workflow, grid);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(section);
        window.resize(420, 400);
        window.show();
    }

    // Each field wraps a QLineEdit, and the tests type into it directly.
    QLineEdit *rows() const { return section->rowsField()->lineEdit(); }
    QLineEdit *columns() const { return section->columnsField()->lineEdit(); }
    QString caption() const { return section->captionLabel()->text(); }
    // Clicks into the field, selects its text and types over it.
    static void typeOver(QLineEdit *field, const QString &text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        // Ctrl+A selects the whole text so the next keystroke replaces it. An empty target needs
        // Backspace, since typing no keys would leave the old text in place.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }
};

} // namespace

class GridSettingsSectionTest : public QObject
{
    Q_OBJECT
private slots:
    void typedRowsSetTheGridAtOnce_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("shownAfterEditing");
        // Columns are the text typed, the rows expected in the grid right after typing, and the
        // text shown once Return ends the edit; the column count stays 9 throughout.
        QTest::newRow("number") << "12" << 12 << "12";
        // Zero, empty and non-numeric text fall back to 15, while -5 goes to the lower bound 1 and
        // 100000 is held to the upper bound 200.
        QTest::newRow("zero") << "0" << 15 << "15";
        QTest::newRow("cleared") << "" << 15 << "15";
        QTest::newRow("letters") << "abc" << 15 << "15";
        // The trailing x leaves the grid at 7, and Return shows "7".
        QTest::newRow("number then letters") << "7x" << 7 << "7";
        QTest::newRow("negative is the smallest grid") << "-5" << 1 << "1";
        QTest::newRow("too many held to the bound") << "100000" << 200 << "200";
    }
    void typedRowsSetTheGridAtOnce()
    {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        QFETCH(QString, shownAfterEditing);
        GridSectionFixture f;
        GridSectionFixture::typeOver(f.rows(), typed);
        QCOMPARE(f.grid.grid(), (GridDimensions{rows, 9}));
        // The field keeps the text as typed until the user is done with it.
        QCOMPARE(f.rows()->text(), typed);
        // Return ends the edit and rewrites the text to the value in force; for example, "0"
        // becomes "15".
        QTest::keyClick(f.rows(), Qt::Key_Return);
        QCOMPARE(f.rows()->text(), shownAfterEditing);
        QCOMPARE(f.grid.grid(), (GridDimensions{rows, 9}));
    }

    // A typed value beyond the bound is held to it, and the field says so until a value within
    // the bound is typed; the help follows the language.
    void valueHeldToTheBoundSaysSo()
    {
        GridSectionFixture f;
        QLabel *help = f.section->rowsField()->helpLabel();
        GridSectionFixture::typeOver(f.rows(), QStringLiteral("100000"));
        QCOMPARE(f.grid.grid(), (GridDimensions{200, 9}));
        // isVisibleTo judges visibility relative to the window: only the rows help shows, while
        // the columns help stays hidden.
        QVERIFY(help->isVisibleTo(&f.window));
        QCOMPARE(help->text(), QStringLiteral("200 au plus"));
        QVERIFY(!f.section->columnsField()->helpLabel()->isVisibleTo(&f.window));
        QVERIFY(f.messages.load(QStringLiteral("en")));
        QTRY_COMPARE(help->text(), QStringLiteral("200 at most"));
        // Exactly 200 is within the bound, so the help goes away.
        GridSectionFixture::typeOver(f.rows(), QStringLiteral("200"));
        QVERIFY(!help->isVisibleTo(&f.window));
        // "0201" parses to 201, one past the bound, so the help shows again.
        GridSectionFixture::typeOver(f.rows(), QStringLiteral("0201"));
        QVERIFY(help->isVisibleTo(&f.window));
        GridSectionFixture::typeOver(f.rows(), QStringLiteral("12"));
        QVERIFY(!help->isVisibleTo(&f.window));
    }

    // Leaving the field shows the value in force: "0" becomes the default 15.
    void leavingTheFieldShowsTheValueInForce()
    {
        GridSectionFixture f;
        // Tab moves focus, and so causes the focus loss, only in an active window; waiting for
        // activation keeps the test from depending on timing.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        GridSectionFixture::typeOver(f.rows(), QStringLiteral("0"));
        QCOMPARE(f.rows()->text(), QStringLiteral("0"));
        QTest::keyClick(f.rows(), Qt::Key_Tab);
        QTRY_COMPARE(f.rows()->text(), QStringLiteral("15"));
    }

    void eachKeystrokeIsAnEdit()
    {
        GridSectionFixture f;
        QSignalSpy changed(&f.grid, &GridProvider::gridChanged);
        GridSectionFixture::typeOver(f.columns(), QStringLiteral("25"));
        // Typing "25" over the selected "9" gives two edits: "2" replaces the text, making 20 × 2,
        // then "5" makes 20 × 25.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).value<GridDimensions>(), (GridDimensions{20, 2}));
        QCOMPARE(changed.at(1).at(0).value<GridDimensions>(), (GridDimensions{20, 25}));
        // Editing the columns leaves the rows text alone.
        QCOMPARE(f.rows()->text(), QStringLiteral("20"));
    }

    void arrowKeysStepTheValue()
    {
        GridSectionFixture f;
        f.grid.setGrid({2, 9});
        QTest::mouseClick(f.rows(), Qt::LeftButton);
        // Up from 2 gives 3. The four Down presses go 2, then 1, then stay at 1, the lower bound.
        QTest::keyClick(f.rows(), Qt::Key_Up);
        QCOMPARE(f.grid.grid().rows, 3);
        QCOMPARE(f.rows()->text(), QStringLiteral("3"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(f.rows(), Qt::Key_Down);
        QCOMPARE(f.grid.grid().rows, 1);
        QCOMPARE(f.rows()->text(), QStringLiteral("1"));
    }

    void fieldsFollowGridSetElsewhere()
    {
        GridSectionFixture f;
        // A grid set on the provider, not typed, still rewrites both fields.
        f.grid.setGrid({30, 40});
        QCOMPARE(f.rows()->text(), QStringLiteral("30"));
        QCOMPARE(f.columns()->text(), QStringLiteral("40"));
    }

    void fieldsAreReadOnlyOutsideAreaLocked_data()
    {
        QTest::addColumn<QString>("stepName");
        QTest::newRow("grid configured") << "GRID_CONFIGURED";
        QTest::newRow("analysis complete") << "ANALYSIS_COMPLETE";
        QTest::newRow("area selected") << "AREA_SELECTED";
    }
    void fieldsAreReadOnlyOutsideAreaLocked()
    {
        QFETCH(QString, stepName);
        // Each row names a step by its text form, which is parsed back into a step here.
        GridSectionFixture f(*workflowStepFromString(stepName));
        QVERIFY(f.rows()->isReadOnly());
        QVERIFY(f.columns()->isReadOnly());
        QVERIFY(f.section->confirmButton()->isHidden());
        QSignalSpy changed(&f.grid, &GridProvider::gridChanged);
        // Neither typing nor the Up key changes a read-only field: no gridChanged is emitted and
        // the text stays 20.
        GridSectionFixture::typeOver(f.rows(), QStringLiteral("3"));
        QTest::keyClick(f.columns(), Qt::Key_Up);
        QCOMPARE(changed.size(), 0);
        QCOMPARE(f.rows()->text(), QStringLiteral("20"));
    }

    void confirmMovesToGridConfigured()
    {
        GridSectionFixture f;
        QVERIFY(!f.rows()->isReadOnly());
        QVERIFY(f.section->confirmButton()->isVisible());
        QCOMPARE(f.section->confirmButton()->text(),
                 QStringLiteral("Confirmer les paramètres de grille"));
        QCOMPARE(f.section->confirmButton()->glyph(), QStringLiteral("check"));
        QCOMPARE(f.caption(), QStringLiteral("Configurez les dimensions de votre grille et "
                                             "cliquez sur 'Confirmer les paramètres de grille'"));
        QVERIFY(f.section->activeBox()->isHidden());

        // Clicks the button at its centre, as a user would. Afterwards the workflow, button,
        // fields, caption and active box all show the GridConfigured state.
        QTest::mouseClick(f.section->confirmButton(), Qt::LeftButton, {},
                          f.section->confirmButton()->rect().center());
        QCOMPARE(toString(f.workflow.workflowStep()), QStringLiteral("GRID_CONFIGURED"));
        QVERIFY(f.section->confirmButton()->isHidden());
        QVERIFY(f.rows()->isReadOnly());
        QCOMPARE(f.caption(), QStringLiteral("Paramètres de grille confirmés (20×9). Vous pouvez "
                                             "maintenant catégoriser les cellules."));
        QVERIFY(f.section->activeBox()->isVisible());
        QCOMPARE(f.section->activeBox()->text(),
                 QStringLiteral("✓ La grille est maintenant active sur l'image. Cliquez et "
                                "glissez pour sélectionner plusieurs cellules, ou cliquez sur des "
                                "cellules individuelles pour les catégoriser."));
    }

    void editedTextSettlesWhenTheStepMoves()
    {
        GridSectionFixture f;
        GridSectionFixture::typeOver(f.rows(), QStringLiteral("0"));
        // Confirming through the workflow, not the button, still settles the field: the typed "0"
        // shows as 15, and the caption reports 15×9.
        f.workflow.confirmGridSettings();
        QCOMPARE(f.rows()->text(), QStringLiteral("15"));
        QCOMPARE(f.caption(), QStringLiteral("Paramètres de grille confirmés (15×9). Vous pouvez "
                                             "maintenant catégoriser les cellules."));
    }

    void textsFollowLanguageSwitch()
    {
        GridSectionFixture f(WorkflowStep::GridConfigured);
        QCOMPARE(f.section->rowsField()->label()->text(), QStringLiteral("Lignes"));
        QCOMPARE(f.section->columnsField()->label()->text(), QStringLiteral("Colonnes"));
        QVERIFY(f.messages.load(QStringLiteral("en")));
        QTRY_COMPARE(f.section->rowsField()->label()->text(), QStringLiteral("Rows"));
        QCOMPARE(f.section->columnsField()->label()->text(), QStringLiteral("Columns"));
        QCOMPARE(f.caption(),
                 QStringLiteral("Grid settings confirmed (20×9). You can now categorize cells."));
        QVERIFY(f.section->activeBox()->text().startsWith(
            QStringLiteral("✓ Grid is now active on the image.")));
        // Going back to AreaLocked after the switch shows the confirm button and caption already
        // in English.
        f.workflow.setWorkflowStep(WorkflowStep::AreaLocked);
        QCOMPARE(f.section->confirmButton()->text(), QStringLiteral("Confirm Grid Settings"));
        QCOMPARE(f.caption(), QStringLiteral("Configure your grid dimensions and click 'Confirm "
                                             "Grid Settings'"));
    }
};

DUVUVED_TEST(GridSettingsSectionTest)
#include "tst_SectionsGrid.moc"
