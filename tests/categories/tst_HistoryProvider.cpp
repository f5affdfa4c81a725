/*
 * Tests the undo history that HistoryProvider keeps of a CategoryProvider's cell map. It starts
 * with one empty snapshot and adds one for each write made outside a batch. A batch adds one
 * snapshot only when the cells at endBatchUpdate differ from those at beginBatchUpdate. Session
 * drives both holders as the grid layer does: it opens a batch, runs a CellGesture, writes its
 * result once and closes the batch. Expected cell numbers count down each column first: cell (row,
 * col) on 15 × 15 is col × 15 + row + 1, so (4, 4) is 65 and (9, 9) is 145.
 */
#include "TestRegistry.h"

#include "CategoryFixtures.h"
#include "TestPrinters.h"

#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"
#include "categories/CellGesture.h"
#include "categories/HistoryProvider.h"

#include <QSignalSpy>
#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

namespace {

// The holders as the grid layer drives them: a batch around each gesture, one write at release.
struct Session
{
    // Declared before history so that it is constructed before history is given a reference to it.
    CategoryProvider categories;
    HistoryProvider history{categories};
    GridDimensions grid; // 15 × 15

    // The gesture reads the current cells both when it starts and when it moves, and its result is
    // written in a single call.
    void gesture(GridCell from, GridCell to, const Category &selected)
    {
        history.beginBatchUpdate();
        CellGesture gesture(from, grid, categories.cellCategories(), selected);
        gesture.moveTo(to, categories.cellCategories());
        categories.setCellCategories(gesture.result(categories.cellCategories()));
        history.endBatchUpdate();
    }
    // Counts only the cells that carry a category.
    int cellCount() const { return categories.cellCategories().size(); }
};

} // namespace

class HistoryProviderTest : public QObject
{
    Q_OBJECT
private slots:
    void startsWithOneEmptySnapshot()
    {
        Session s;
        // Undo and redo at either end of the history do nothing, so the index stays at 0.
        QCOMPARE(s.history.entries().size(), 1);
        QVERIFY(s.history.entries()[0].isEmpty());
        QVERIFY(!s.history.canUndo());
        QVERIFY(!s.history.canRedo());
        s.history.undo();
        s.history.redo();
        QCOMPARE(s.history.index(), 0);
    }

    void blockThenCellUndoTwiceRedoOnce()
    {
        Session s;
        s.gesture({0, 0}, {2, 1}, sediment()); // 3 rows × 2 columns
        QCOMPARE(s.cellCount(), 6);
        s.gesture({5, 5}, {5, 5}, sediment());
        QCOMPARE(s.cellCount(), 7);
        // The empty start plus one snapshot for each gesture.
        QCOMPARE(s.history.entries().size(), 3);

        s.history.undo();
        QCOMPARE(s.cellCount(), 6);
        s.history.undo();
        QVERIFY(s.categories.cellCategories().isEmpty());
        QVERIFY(!s.history.canUndo());

        s.history.redo();
        QCOMPARE(s.categories.cellCategories().keys(), (QList<int>{1, 2, 3, 16, 17, 18}));
        // Only the first of the two gestures is redone, so the single-cell step is still waiting
        // to be redone.
        QVERIFY(s.history.canRedo());
        QCOMPARE(s.history.entries().size(), 3); // undo and redo record nothing
    }

    void dragBackToItsEmptyStartAddsOneStep()
    {
        Session s;
        s.history.beginBatchUpdate();
        CellGesture gesture({4, 4}, s.grid, s.categories.cellCategories(), sediment());
        gesture.moveTo(GridCell{6, 7}, s.categories.cellCategories());
        gesture.moveTo(GridCell{4, 4}, s.categories.cellCategories());
        s.categories.setCellCategories(gesture.result(s.categories.cellCategories()));
        s.history.endBatchUpdate();
        // Dragging out to (6, 7) and back shrinks the block to its start cell, which still differs
        // from the empty start, so it is recorded as one step.
        QCOMPARE(s.categories.cellCategories().keys(), QList<int>{65});
        QCOMPARE(s.history.entries().size(), 2);
    }

    // Compared with the cells at the batch's start, not with each write: a batch that changes
    // cells and puts them back adds nothing.
    void batchThatEndsWhereItStartedAddsNoStep()
    {
        Session s;
        s.gesture({0, 0}, {1, 1}, sediment());
        QCOMPARE(s.history.entries().size(), 2);
        const CellCategories before = s.categories.cellCategories();

        // A batch with no writes adds nothing.
        s.history.beginBatchUpdate();
        s.history.endBatchUpdate();
        s.history.beginBatchUpdate();
        CellCategories changed = before;
        changed.insert(100, others());
        s.categories.setCellCategories(changed);
        s.categories.setCellCategories(before);
        s.history.endBatchUpdate();
        QCOMPARE(s.history.entries().size(), 2);
        // The index stays on the last snapshot because nothing was added.
        QCOMPARE(s.history.index(), 1);
    }

    void paintingAfterUndoDiscardsRedo()
    {
        Session s;
        s.gesture({0, 0}, {0, 0}, sediment());
        s.gesture({1, 0}, {1, 0}, sediment());
        s.history.undo();
        QVERIFY(s.history.canRedo());
        // A new step after an undo cuts off the redo branch, so there are again three entries:
        // empty, cell 1 and then cells 1 and 145.
        s.gesture({9, 9}, {9, 9}, others());
        QVERIFY(!s.history.canRedo());
        QCOMPARE(s.history.entries().size(), 3);
        QCOMPARE(s.categories.cellCategories().keys(), (QList<int>{1, 145}));
        s.history.undo();
        QCOMPARE(s.categories.cellCategories().keys(), QList<int>{1});
    }

    // A load writes the cells without a batch: one step, undoable.
    void changesOutsideABatchAreSingleSteps()
    {
        Session s;
        CellCategories loaded;
        for (int cell = 1; cell <= 225; ++cell)
            loaded.insert(cell, others());
        s.categories.setCellCategories(loaded);
        CellCategories edited = loaded;
        edited.remove(3);
        s.categories.setCellCategories(edited);
        // The empty start, the load and the edit.
        QCOMPARE(s.history.entries().size(), 3);
        s.history.undo();
        QCOMPARE(s.categories.cellCategories(), loaded);
    }

    void batchMakesOneStepOfManyWrites()
    {
        Session s;
        s.history.beginBatchUpdate();
        for (int cell = 1; cell <= 5; ++cell) {
            CellCategories next = s.categories.cellCategories();
            next.insert(cell, sediment());
            s.categories.setCellCategories(next);
        }
        // While the batch is open no snapshot is added, however many writes there are.
        QCOMPARE(s.history.entries().size(), 1);
        s.history.endBatchUpdate();
        s.history.endBatchUpdate(); // no batch open: nothing
        QCOMPARE(s.history.entries().size(), 2);
        s.history.undo();
        QVERIFY(s.categories.cellCategories().isEmpty());
    }

    // A gesture cut short (its layer replaced mid-drag) can leave a batch open; the next begin
    // must not forget what changed since the first one.
    void secondBeginKeepsTheOpenBatch()
    {
        Session s;
        s.history.beginBatchUpdate();
        CellCategories painted;
        painted.insert(1, sediment());
        s.categories.setCellCategories(painted);
        // The second begin leaves the first batch open, and a single end then closes it. Batches
        // do not nest, and the change made since the first begin is recorded.
        s.history.beginBatchUpdate();
        s.history.endBatchUpdate();
        QCOMPARE(s.history.entries().size(), 2);
        QVERIFY(!s.history.isBatchOpen());
        s.history.undo();
        QVERIFY(s.categories.cellCategories().isEmpty());
    }

    void undoRedoSignals()
    {
        Session s;
        QSignalSpy undoSpy(&s.history, &HistoryProvider::canUndoChanged);
        QSignalSpy redoSpy(&s.history, &HistoryProvider::canRedoChanged);
        s.gesture({0, 0}, {0, 0}, sediment());
        s.gesture({1, 0}, {1, 0}, sediment());
        // The signals fire only when the value changes, so the second gesture, with undo already
        // possible, emits nothing.
        QCOMPARE(undoSpy.count(), 1); // false → true once
        QCOMPARE(undoSpy.last().at(0).toBool(), true);
        s.history.undo();
        s.history.undo();
        QCOMPARE(undoSpy.count(), 2);
        QCOMPARE(undoSpy.last().at(0).toBool(), false);
        // The first undo turns on redo; the second leaves it on and emits nothing.
        QCOMPARE(redoSpy.count(), 1);
        s.gesture({2, 0}, {2, 0}, sediment());
        QCOMPARE(redoSpy.count(), 2);
        QCOMPARE(redoSpy.last().at(0).toBool(), false);
    }

    void fillIsOneUndoStep()
    {
        Session s;
        // Column 0, rows 0 to 9.
        s.gesture({0, 0}, {9, 0}, others()); // 10 cells
        s.categories.setCategory(sediment());
        const qsizetype steps = s.history.entries().size();
        s.history.beginBatchUpdate();
        QVERIFY(s.categories.fillRemainingCells(s.grid));
        s.history.endBatchUpdate();
        QCOMPARE(s.cellCount(), 225);
        QCOMPARE(s.history.entries().size(), steps + 1);
        s.history.undo();
        QCOMPARE(s.cellCount(), 10);
        // Without a batch it is one step too: the cells are written once.
        QVERIFY(s.categories.fillRemainingCells(s.grid));
        // Still steps + 1: the undo above went back one step, and this fill replaces the branch
        // that was undone rather than adding another entry.
        QCOMPARE(s.history.entries().size(), steps + 1);
        s.history.undo();
        QCOMPARE(s.cellCount(), 10);
    }

    // A long history shares its blocks: consecutive snapshots that differ in one cell still
    // compare and undo correctly far back.
    void longHistoryStaysExact()
    {
        Session s;
        s.grid = {50, 50};
        s.categories.setCategory(others());
        // One step that fills all 2500 cells of the 50 × 50 grid.
        s.categories.fillRemainingCells(s.grid);
        for (int step = 0; step < 300; ++step)
            s.gesture({step % 50, step / 50}, {step % 50, step / 50}, sediment());
        // The empty start, the fill and the 300 gestures.
        QCOMPARE(s.history.entries().size(), 302);
        for (int i = 0; i < 300; ++i)
            s.history.undo();
        QCOMPARE(s.cellCount(), 2500);
        s.categories.cellCategories().forEach(
            [](int, const Category &category) { QCOMPARE(category, others()); });
        // Each redone step repaints one distinct cell, so 150 redos give exactly 150 sediment
        // cells.
        for (int i = 0; i < 150; ++i)
            s.history.redo();
        int sediments = 0;
        s.categories.cellCategories().forEach(
            [&sediments](int, const Category &category) { sediments += category == sediment(); });
        QCOMPARE(sediments, 150);
    }
};

DUVUVED_TEST(HistoryProviderTest)
#include "tst_HistoryProvider.moc"
