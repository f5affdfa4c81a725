/*
 * Tests the pure grid geometry and the grid provider. Cells are numbered from 1 down each column
 * and then across, so the number is col × rows + row + 1. Hit tests in a selection area treat each
 * cell as half-open, with its right and bottom borders belonging to the next cell or to none. Text
 * is parsed to a grid dimension with a default and a bound, and GridProvider clamps what it is
 * given and only signals an actual change.
 */
#include "TestRegistry.h"

#include "TestPrinters.h"

#include "categories/GridGeometry.h"
#include "categories/GridProvider.h"

#include <QSignalSpy>
#include <QTest>

using namespace duvuved;

using OptionalCell = std::optional<GridCell>;

// GridDimensions is written {rows, cols} and GridCell {row, col} throughout.
class GridGeometryTest : public QObject
{
    Q_OBJECT
private slots:
    // Worked case: 15 × 15, row 0, column 1 is 1 × 15 + 0 + 1 = 16. For 10 × 20, row 0, column 19
    // is 19 × 10 + 1 = 191.
    void numbering_data()
    {
        QTest::addColumn<GridDimensions>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("number");
        const GridDimensions g15{15, 15};
        QTest::newRow("15x15 top-left") << g15 << 0 << 0 << 1;
        QTest::newRow("15x15 below top-left") << g15 << 1 << 0 << 2;
        QTest::newRow("15x15 bottom-left") << g15 << 14 << 0 << 15;
        QTest::newRow("15x15 top of second column") << g15 << 0 << 1 << 16;
        QTest::newRow("15x15 bottom-right") << g15 << 14 << 14 << 225;
        const GridDimensions g10x20{10, 20};
        QTest::newRow("10x20 bottom-right") << g10x20 << 9 << 19 << 200;
        QTest::newRow("10x20 top-right") << g10x20 << 0 << 19 << 191;
        const GridDimensions g2x3{2, 3};
        QTest::newRow("2x3 top row 1") << g2x3 << 0 << 0 << 1;
        QTest::newRow("2x3 top row 2") << g2x3 << 0 << 1 << 3;
        QTest::newRow("2x3 top row 3") << g2x3 << 0 << 2 << 5;
        QTest::newRow("2x3 bottom row 1") << g2x3 << 1 << 0 << 2;
        QTest::newRow("2x3 bottom row 3") << g2x3 << 1 << 2 << 6;
    }
    void numbering()
    {
        QFETCH(GridDimensions, grid);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, number);
        QCOMPARE(cellNumber(row, col, grid), number);
        // The inverse must give back the same cell, so numbering round-trips.
        QCOMPARE(cellForNumber(number, grid), OptionalCell(GridCell{row, col}));
    }

    // The numbers of a grid are exactly 1 … rows × cols, each once.
    void numbersCoverTheGrid()
    {
        // A tall single-column grid and a large 200 × 200 grid are included, as well as square and
        // non-square ones.
        for (const GridDimensions grid : {GridDimensions{15, 15}, GridDimensions{7, 3},
                                          GridDimensions{1, 200}, GridDimensions{200, 200}}) {
            // One slot more than there are cells, so numbers index directly and slot 0 is never
            // used.
            QList<bool> seen(grid.cellCount() + 1, false);
            for (int col = 0; col < grid.cols; ++col)
                for (int row = 0; row < grid.rows; ++row) {
                    const int number = cellNumber(row, col, grid);
                    QVERIFY(number >= 1 && number <= grid.cellCount());
                    QVERIFY(!seen[number]);
                    seen[number] = true;
                }
            // Numbers just outside 1 … cellCount map to no cell.
            QCOMPARE(cellForNumber(0, grid), std::nullopt);
            QCOMPARE(cellForNumber(grid.cellCount() + 1, grid), std::nullopt);
        }
    }

    void cellUnderPoint_data()
    {
        QTest::addColumn<SelectionArea>("area");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<OptionalCell>("cell");
        // 6 columns of 50 by 3 rows of 50.
        const SelectionArea area{100, 50, 300, 150};
        // The area is divided into 3 rows and 6 columns, as in the call in cellUnderPoint.
        const GridDimensions grid{3, 6};
        Q_UNUSED(grid);
        QTest::newRow("top-left corner") << area << QPointF(100, 50) << OptionalCell({0, 0});
        // Column (260 − 100) / 50 = 3.2 → 3, row (120 − 50) / 50 = 1.4 → 1.
        QTest::newRow("inside") << area << QPointF(260, 120) << OptionalCell({1, 3});
        // A point on an inner line belongs to the cell right of and below it.
        QTest::newRow("on an inner line") << area << QPointF(150, 100) << OptionalCell({1, 1});
        QTest::newRow("just inside the right border")
            << area << QPointF(399.999, 199.999) << OptionalCell({2, 5});
        // x = 400 would be column 6, one past the last, so the border belongs to no cell.
        QTest::newRow("right border") << area << QPointF(400, 60) << OptionalCell();
        QTest::newRow("bottom border") << area << QPointF(120, 200) << OptionalCell();
        QTest::newRow("left of the area") << area << QPointF(99.9, 60) << OptionalCell();
        QTest::newRow("above the area") << area << QPointF(120, 49) << OptionalCell();
        // Huge coordinates must give no cell and must not overflow into a valid index.
        QTest::newRow("far outside") << area << QPointF(-1e300, 1e300) << OptionalCell();
        // Columns are 100 / 6 ≈ 16.67 wide: (100.4 − 0.5) / 16.67 ≈ 5.99 → column 5, and the y
        // offset of 0.1 gives row 0.
        QTest::newRow("fractional cells")
            << SelectionArea{0.5, 0.5, 100, 100} << QPointF(100.4, 0.6) << OptionalCell({0, 5});
        // A zero width or height gives no cell even on the area's own edge.
        QTest::newRow("area without width")
            << SelectionArea{100, 50, 0, 150} << QPointF(100, 60) << OptionalCell();
        QTest::newRow("area without height")
            << SelectionArea{100, 50, 300, 0} << QPointF(120, 50) << OptionalCell();
    }
    void cellUnderPoint()
    {
        QFETCH(SelectionArea, area);
        QFETCH(QPointF, point);
        QFETCH(OptionalCell, cell);
        QCOMPARE(cellAt(area, GridDimensions{3, 6}, point), cell);
    }

    void cellRectangles()
    {
        const SelectionArea area{10, 20, 90, 60};
        // 90 / 3 columns = 30 wide and 60 / 4 rows = 15 high.
        const GridDimensions grid{4, 3}; // cells 30 × 15
        QCOMPARE(cellRect(area, grid, {0, 0}), QRectF(10, 20, 30, 15));
        // Number 6 in a 4-row grid is column (6 − 1) / 4 = 1, row (6 − 1) % 4 = 1, so x = 10 + 30
        // and y = 20 + 15.
        QCOMPARE(cellRectForNumber(area, grid, 6), QRectF(40, 35, 30, 15)); // row 1, column 1
        QCOMPARE(cellRectForNumber(area, grid, 12), QRectF(70, 65, 30, 15));
        // 12 is the last cell of 4 × 3, so 13 has no rectangle.
        QCOMPARE(cellRectForNumber(area, grid, 13), std::nullopt);
    }

    void dimensionFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dimension");
        // Empty, zero and non-numeric text fall back to 15, while a negative number gives 1.
        // Leading digits are read and the rest ignored, a decimal is cut to its whole part, and
        // anything large, even past the int range, is held to kMaxGridDimension.
        QTest::newRow("number") << "12" << 12;
        QTest::newRow("zero") << "0" << 15;
        QTest::newRow("empty") << "" << 15;
        QTest::newRow("not a number") << "abc" << 15;
        QTest::newRow("leading number") << "12abc" << 12;
        QTest::newRow("blank first") << " 7" << 7;
        QTest::newRow("plus sign") << "+8" << 8;
        QTest::newRow("decimal") << "4.9" << 4;
        QTest::newRow("negative") << "-3" << 1;
        QTest::newRow("at the bound") << "200" << kMaxGridDimension;
        QTest::newRow("past the bound") << "100000" << kMaxGridDimension;
        QTest::newRow("overflowing") << "99999999999999999999999" << kMaxGridDimension;
    }
    void dimensionFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, dimension);
        QCOMPARE(gridDimensionFromText(text), dimension);
    }

    // The default grid is 15 × 15. Setting the same grid emits nothing.
    void providerHoldsTheBound()
    {
        GridProvider provider;
        QCOMPARE(provider.grid(), (GridDimensions{15, 15}));
        QSignalSpy spy(&provider, &GridProvider::gridChanged);
        provider.setGrid({15, 15});
        QCOMPARE(spy.count(), 0);
        // Both parts are clamped, the rows down to the bound and the columns up to 1.
        provider.setGrid({100000, 0});
        QCOMPARE(provider.grid(), (GridDimensions{kMaxGridDimension, 1}));
        QCOMPARE(spy.count(), 1);
        // {500, −4} clamps to the grid already held, so no second signal.
        provider.setGrid({500, -4});
        QCOMPARE(spy.count(), 1); // held to the same grid: no change
        provider.setGrid({10, 20});
        // The signal carries the new grid as its first argument.
        QCOMPARE(spy.last().at(0).value<GridDimensions>(), (GridDimensions{10, 20}));
    }
};

DUVUVED_TEST(GridGeometryTest)
#include "tst_GridGeometry.moc"
