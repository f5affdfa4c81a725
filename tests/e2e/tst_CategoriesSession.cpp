/*
 * Drives the categories workflow through the real window. An E2eSession loads a generated pattern
 * photo, a canvas drag draws the quadrat, and the lock and grid sections move the workflow step
 * on. The category buttons, canvas clicks, the Fill button and the undo and redo keys then paint
 * the cells. After each stage the test checks the providers' state and the toolbar chip's text, so
 * a stage that changes nothing stops the test there. The two helpers turn grid positions into the
 * keys that the CellCategories map is compared against.
 */
#include "TestRegistry.h"

#include "E2eSession.h"

#include "app/toolbar/FillButton.h"
#include "app/toolbar/MainToolbar.h"
#include "app/toolbar/ToolbarCounterGroup.h"
#include "base/widgets/Chip.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/CellCategories.h"
#include "categories/HistoryProvider.h"

#include <QLineEdit>
#include <QTemporaryDir>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// Cells are numbered column by column from 1.
int cellAt(int column, int row, int rows = 15)
{
    // Column 4, row 6 of 15 rows gives 4 × 15 + 6 + 1 = 67, and column 14, row 14 gives 225, the
    // last cell. The default of 15 rows matches the grid typed in below; any other grid must pass
    // its own row count.
    return column * rows + row + 1;
}

// Comparing sets makes the checks independent of the map's key order.
QSet<int> keysOf(const CellCategories &cells)
{
    const QList<int> keys = cells.keys();
    return {keys.begin(), keys.end()};
}

} // namespace

// The categories workflow from a photo to a fully painted 15 × 15 grid, driven only through
// the window's own buttons, the canvas and the keyboard.
class CategoriesSessionTest : public QObject
{
    Q_OBJECT
private slots:
    // The session writes the language into QSettings, so clearing it before and after each test
    // keeps one run's setting out of the next.
    void init() { QSettings().clear(); }
    void cleanup() { QSettings().clear(); }

    void paintsFillsUndoesAndRedoes()
    {
        QTemporaryDir dir;
        const QString photo = dir.filePath(QStringLiteral("station-12.png"));
        QVERIFY(patternPhoto(1200, 800).save(photo));

        E2eSession session;
        QVERIFY(session.isRunning());
        QCOMPARE(session.state().language().currentLocale(), QStringLiteral("en"));
        QVERIFY(session.loadPhoto(photo));
        QCOMPARE(toString(session.step()), toString(WorkflowStep::ImageLoaded));

        // The quadrat: a drag over the middle of the photo.
        const ImageInfo info = *session.state().image().imageInfo();
        // For the 1200 × 800 photo this is (240, 120) to (960, 680), a 720 × 560 quadrat in
        // surface units.
        const QPointF from(info.width * 0.2, info.height * 0.15);
        const QPointF to(info.width * 0.8, info.height * 0.85);
        session.drag(from, to);
        const std::optional<SelectionArea> area = session.state().selection().selection();
        QVERIFY(area);
        // Drag positions are rounded to whole widget pixels by toWidget and mapped back by the
        // canvas, so the corners may drift by a unit or two.
        QVERIFY(qAbs(area->x - from.x()) <= 2 && qAbs(area->y - from.y()) <= 2);
        QVERIFY(qAbs(area->width - (to.x() - from.x())) <= 2);
        QVERIFY(qAbs(area->height - (to.y() - from.y())) <= 2);
        // An unlocked selection keeps the step; locking passes on to the grid.
        QCOMPARE(toString(session.step()), toString(WorkflowStep::ImageLoaded));

        auto *lock = session.find<SelectionAreaSection>()->lockButton();
        QVERIFY(lock->isVisible() && lock->isEnabled());
        QTest::mouseClick(lock, Qt::LeftButton);
        QVERIFY(session.state().selection().isLocked());
        QCOMPARE(toString(session.step()), toString(WorkflowStep::AreaLocked));

        // 15 × 15, typed into the fields, then confirmed.
        auto *gridSection = session.find<GridSettingsSection>();
        // selectAll makes "15" replace the field's current value, and Return commits it. Both
        // fields must commit before the grid provider reports 15 × 15.
        for (TextField *field : {gridSection->rowsField(), gridSection->columnsField()}) {
            QVERIFY(field->lineEdit()->isEnabled());
            field->lineEdit()->selectAll();
            QTest::keyClicks(field->lineEdit(), QStringLiteral("15"));
            QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        }
        QCOMPARE(session.state().grid().grid().rows, 15);
        QCOMPARE(session.state().grid().grid().cols, 15);
        QVERIFY(gridSection->confirmButton()->isVisible());
        QTest::mouseClick(gridSection->confirmButton(), Qt::LeftButton);
        QCOMPARE(toString(session.step()), toString(WorkflowStep::GridConfigured));
        QVERIFY(!gridSection->rowsField()->lineEdit()->isEnabled());

        auto *counter = session.main().toolbar()->counterGroup();
        // 15 × 15 gives the 225 cells in the chip.
        QCOMPARE(counter->cellsChip()->text(), QStringLiteral("0 of 225 cells categorized"));

        // One cell with the first category.
        const QList<Category> simple = simpleCategorySet();
        CategoryButton *first = session.categoryButton(simple.at(0).id);
        QVERIFY(first && first->isVisible());
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(session.state().categories().selectedCategory()->id, simple.at(0).id);
        QVERIFY(first->isSelected());
        // cellCentre works on the grid over the current selection, so this click lands in cell 67.
        session.click(session.cellCentre(4, 6));
        const CellCategories &cells = session.state().categories().cellCategories();
        QCOMPARE(keysOf(cells), (QSet<int>{cellAt(4, 6)}));
        QCOMPARE(cells.find(cellAt(4, 6))->id, simple.at(0).id);

        // A 3 × 2 block with the second category: columns 7..9, rows 2..3.
        QTest::mouseClick(session.categoryButton(simple.at(1).id), Qt::LeftButton);
        // The drag goes from the centre of cell (7, 2) to the centre of cell (9, 3) and paints the
        // whole rectangle between them: keys 108, 109, 123, 124, 138 and 139.
        session.drag(session.cellCentre(7, 2), session.cellCentre(9, 3));
        QSet<int> block;
        for (int column = 7; column <= 9; ++column)
            for (int row = 2; row <= 3; ++row)
                block.insert(cellAt(column, row));
        QCOMPARE(keysOf(cells), block + QSet<int>{cellAt(4, 6)});
        for (int cell : block)
            QCOMPARE(cells.find(cell)->id, simple.at(1).id);
        // The earlier cell and the six cells of the block make 7.
        QCOMPARE(counter->cellsChip()->text(), QStringLiteral("7 of 225 cells categorized"));

        // Fill the rest with the third category.
        QTest::mouseClick(session.categoryButton(simple.at(2).id), Qt::LeftButton);
        FillButton *fill = counter->fillButton();
        QVERIFY(fill->isVisible() && fill->isEnabled());
        // Fill paints only the cells without a category. The two cells checked next keep their own
        // categories, and cell (8, 3), key 124, lies inside the block.
        QTest::mouseClick(fill, Qt::LeftButton);
        QCOMPARE(cells.size(), 225);
        QCOMPARE(cells.find(cellAt(4, 6))->id, simple.at(0).id);
        QCOMPARE(cells.find(cellAt(8, 3))->id, simple.at(1).id);
        QCOMPARE(cells.find(cellAt(0, 0))->id, simple.at(2).id);
        QCOMPARE(cells.find(cellAt(14, 14))->id, simple.at(2).id);
        QCOMPARE(counter->cellsChip()->text(), QStringLiteral("225 of 225 cells categorized"));

        // Undo with the keys, as the user presses them over the canvas: the fill, then the
        // block, each as one step; redo brings them back.
        session.canvas().setFocus();
        // The shortcuts are sent to the focused canvas, where a user's key presses would arrive.
        QWidget *focus = &session.canvas();
        // The first undo removes the whole fill and the second removes the whole block, each as
        // one history step. Ctrl+Y and Ctrl+Shift+Z both redo, and after the second redo nothing
        // is left to redo.
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cells.size(), 7);
        QCOMPARE(counter->cellsChip()->text(), QStringLiteral("7 of 225 cells categorized"));
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(keysOf(cells), (QSet<int>{cellAt(4, 6)}));
        QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(cells.size(), 7);
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(cells.size(), 225);
        QCOMPARE(counter->cellsChip()->text(), QStringLiteral("225 of 225 cells categorized"));
        QVERIFY(!session.state().history().canRedo());

        // Typing in a text field leaves the keys to the field.
        QLineEdit *station = session.find<ImageStationSection>()->stationField()->lineEdit();
        // With a line edit focused, Ctrl+Z must act on the field's text; an unchanged count of 225
        // shows the canvas history was not touched.
        station->setFocus();
        QTest::keyClicks(station, QStringLiteral("S12"));
        QTest::keyClick(station, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cells.size(), 225);
    }
};

// Registers the class with the shared test main, so -class CategoriesSessionTest runs it alone.
DUVUVED_TEST(CategoriesSessionTest)
#include "tst_CategoriesSession.moc"
