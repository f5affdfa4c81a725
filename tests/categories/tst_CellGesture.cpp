/*
 * Drives CellGesture, the press, move and release sequence that paints or clears a rectangular
 * block of cells in a 15 by 15 grid, and the free functions beside it. The press decides the mode:
 * a cell already holding the selected category's id starts Off, any other starts On. Each moveTo
 * stretches the block between the press cell and the pointer's cell. preview and shown report the
 * pending change, and result applies it to the map passed in. A point outside the grid leaves the
 * block as it was.
 */
#include "TestRegistry.h"

#include "CategoryFixtures.h"
#include "TestPrinters.h"

#include "categories/CategorySets.h"
#include "categories/CellGesture.h"
#include "categories/GridGeometry.h"

#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

namespace {

const GridDimensions kGrid{15, 15};

// Numbers run down each column first: n(row, col) is col * 15 + row + 1, so n(2, 0) is 3 and n(0,
// 1) is 16, as the expected keys of the block tests show.
int n(int row, int col)
{
    return cellNumber(row, col, kGrid);
}

// Releases a gesture pressed on `from` that passed over `path`.
CellCategories drag(const CellCategories &cells, GridCell from, QList<std::optional<GridCell>> path,
                    const Category &selected)
{
    // Every call gets the same const map; only the returned value carries the change.
    CellGesture gesture(from, kGrid, cells, selected);
    for (const std::optional<GridCell> &cell : path)
        gesture.moveTo(cell, cells);
    return gesture.result(cells);
}

} // namespace

class CellGestureTest : public QObject
{
    Q_OBJECT
private slots:
    void clicks_data()
    {
        QTest::addColumn<std::optional<Category>>("before");
        QTest::addColumn<Category>("selected");
        QTest::addColumn<std::optional<Category>>("after");
        QTest::newRow("empty cell is set")
            << std::optional<Category>() << sediment() << std::optional<Category>(sediment());
        QTest::newRow("same category clears")
            << std::optional<Category>(sediment()) << sediment() << std::optional<Category>();
        QTest::newRow("other category replaces") << std::optional<Category>(others()) << sediment()
                                                 << std::optional<Category>(sediment());
        Category renamed = sediment();
        renamed.name = QStringLiteral("Sand");
        QTest::newRow("same id with another name clears")
            << std::optional<Category>(renamed) << sediment() << std::optional<Category>();
    }
    void clicks()
    {
        QFETCH(std::optional<Category>, before);
        QFETCH(Category, selected);
        QFETCH(std::optional<Category>, after);
        CellCategories cells;
        cells.insert(n(0, 2), algae()); // a neighbour, never touched
        if (before)
            cells.insert(n(3, 4), *before);
        // An empty path is a click: press and release on the same cell.
        const CellCategories result = drag(cells, {3, 4}, {}, selected);
        QCOMPARE(result.value(n(3, 4)), after);
        QCOMPARE(result.value(n(0, 2)), algae());
        // The neighbour is always kept, so the size is 2 when the clicked cell ends set and 1 when
        // it ends empty.
        QCOMPARE(result.size(), after ? 2 : 1);
    }

    void pressDecidesTheMode()
    {
        CellCategories cells;
        cells.insert(n(0, 0), sediment());
        cells.insert(n(1, 0), others());
        // Pressed on a cell already holding sediment, the gesture clears.
        CellGesture off({0, 0}, kGrid, cells, sediment());
        QCOMPARE(toString(off.toggleMode()), QStringLiteral("off"));
        QVERIFY(off.preview().isEmpty()); // the cell shows as it is until the pointer moves
        // Pressed on a cell holding others, it paints, and the pressed cell is previewed at once.
        CellGesture on({1, 0}, kGrid, cells, sediment());
        QCOMPARE(toString(on.toggleMode()), QStringLiteral("on"));
        QCOMPARE(on.preview(), (CellPreview{{n(1, 0), sediment()}}));
        // The flag is true for the previewed cell; n(0, 0) lies outside the block and shows its
        // stored category with the flag false.
        QCOMPARE(on.shown(n(1, 0), cells), (ShownCell{sediment(), true}));
        QCOMPARE(on.shown(n(0, 0), cells), (ShownCell{sediment(), false}));
        QCOMPARE(shownCell(n(5, 5), cells), ShownCell{});
        QVERIFY(toggleModeFromString(u"on") == ToggleMode::On);
        QVERIFY(toggleModeFromString(u"off") == ToggleMode::Off);
        // Parsing is case-sensitive.
        QVERIFY(!toggleModeFromString(u"ON"));
    }

    // From a cell with "Sediment" across a block of "Sediment" and "Others": only the
    // "Sediment" cells are cleared.
    void offDragClearsOnlyTheSelectedCategory()
    {
        CellCategories cells;
        cells.insert(n(2, 2), sediment());
        cells.insert(n(2, 3), others());
        cells.insert(n(3, 2), others());
        cells.insert(n(3, 3), sediment());
        cells.insert(n(4, 4), sediment()); // outside the block
        CellGesture gesture({2, 2}, kGrid, cells, sediment());
        // The block spans rows 2 to 3 and columns 2 to 3. In Off mode only its two sediment cells
        // are previewed as cleared, and a cleared cell shows as a default ShownCell.
        QVERIFY(gesture.moveTo(GridCell{3, 3}, cells));
        QCOMPARE(gesture.preview(),
                 (CellPreview{{n(2, 2), std::nullopt}, {n(3, 3), std::nullopt}}));
        QCOMPARE(gesture.shown(n(3, 3), cells), ShownCell{});
        const CellCategories result = gesture.result(cells);
        // The two others cells and the untouched n(4, 4) remain, in increasing number: 34, 48, 65.
        QCOMPARE(result.keys(), (QList<int>{n(3, 2), n(2, 3), n(4, 4)}));
        QCOMPARE(result.value(n(2, 3)), others());
    }

    // From an empty cell over other categories, dragged up and to the left: the whole block.
    void onDragSetsTheWholeBlock()
    {
        CellCategories cells;
        cells.insert(n(1, 1), others());
        cells.insert(n(0, 2), algae());
        cells.insert(n(2, 2), sediment());
        // The press on empty (2, 3) starts On. The move to (0, 1) spans rows 0 to 2 and columns 1
        // to 3, and all nine cells become sediment whatever they held.
        const CellCategories result = drag(cells, {2, 2 + 1}, {GridCell{0, 1}}, sediment());
        QCOMPARE(result.size(), 9);
        for (int row = 0; row <= 2; ++row)
            for (int col = 1; col <= 3; ++col)
                QCOMPARE(result.value(n(row, col)), sediment());
    }

    // A block painted with one drag: 3 rows by 2 columns.
    void blockPreviewSpansBothCorners()
    {
        const CellPreview preview =
            blockPreview({}, {2, 1}, {0, 0}, kGrid, ToggleMode::On, sediment());
        QCOMPARE(preview.keys(), (QList<int>{1, 2, 3, 16, 17, 18}));
        CellGesture gesture({2, 1}, kGrid, {}, sediment());
        gesture.moveTo(GridCell{0, 0}, {});
        // The corners come back ordered, not as press and pointer cells.
        QCOMPARE(gesture.blockTopLeft(), (GridCell{0, 0}));
        QCOMPARE(gesture.blockBottomRight(), (GridCell{2, 1}));
    }

    // The pointer leaving the grid freezes the block; releasing there commits it.
    void outsideTheGridFreezesTheBlock()
    {
        const SelectionArea area{0, 0, 150, 150}; // cells of 10 × 10
        CellGesture gesture(*cellAt(area, kGrid, {5, 5}), kGrid, {}, sediment());
        // The point (25, 15) falls in row 1, column 2.
        QVERIFY(gesture.moveTo(cellAt(area, kGrid, {25, 15}), {}));
        const CellPreview frozen = gesture.preview();
        // A far point and one exactly on the right border both give no cell; moveTo returns false
        // and the block stays.
        QVERIFY(!gesture.moveTo(cellAt(area, kGrid, {400, 400}), {}));
        QVERIFY(!gesture.moveTo(cellAt(area, kGrid, {150, 20}), {})); // right border
        QCOMPARE(gesture.currentCell(), (GridCell{1, 2}));
        QCOMPARE(gesture.preview(), frozen);
        QCOMPARE(gesture.result({}).keys(), (QList<int>{1, 2, 16, 17, 31, 32}));
    }

    void dragBackToTheStartToggles()
    {
        CellCategories cells;
        cells.insert(n(0, 0), sediment());
        cells.insert(n(0, 1), sediment());
        // Off mode: the preview cleared two cells, but the release is on the start cell.
        const CellCategories result =
            drag(cells, {0, 0}, {GridCell{0, 1}, GridCell{0, 0}}, sediment());
        QCOMPARE(result.keys(), QList<int>{n(0, 1)});
    }

    void fill()
    {
        CellCategories cells;
        for (int number = 1; number <= 10; ++number)
            cells.insert(number, others());
        cells.insert(400, algae()); // above this grid: kept
        // Each empty cell of the grid gets sediment: 215 new cells, the 10 existing ones and cell
        // 400 make 226.
        const CellCategories filled = fillRemainingCells(cells, kGrid, sediment());
        QCOMPARE(filled.size(), 226);
        QCOMPARE(filled.value(10), others());
        QCOMPARE(filled.value(11), sediment());
        QCOMPARE(filled.value(225), sediment());
        QCOMPARE(filled.value(400), algae());
        // Cell 226 lies past this grid, so it stays empty.
        QVERIFY(!filled.contains(226));
        QCOMPARE(cells.size(), 11); // the input is a value, left as it was
    }
};

DUVUVED_TEST(CellGestureTest)
#include "tst_CellGesture.moc"
