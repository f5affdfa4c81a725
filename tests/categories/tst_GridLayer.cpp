/*
 * Drives the grid layer through a real canvas with mouse events from LayerTestRig. A press starts
 * a cell gesture on the active category, moves grow a rectangular block that is only previewed,
 * and the release writes the block as one undo step. The tests cover clicks and block gestures,
 * leaving the grid or the surface, presses the layer refuses, gestures and cached pixels that
 * outlast a rebuilt layer set, and the fill request. Other tests drive GridLayerPainter directly
 * to check that its partial repaints match a full one, and check the colours of the lines, fills,
 * numbers and block on the frame.
 */
#include "TestRegistry.h"

#include "CategoryFixtures.h"
#include "LayerTestRig.h"
#include "TestPrinters.h"

#include "canvas/DrawingSurface.h"
#include "canvas/RenderContext.h"
#include "categories/CategorySets.h"
#include "categories/CellGesture.h"
#include "categories/GridLayerPainter.h"

#include <QPainter>

#include <QSignalSpy>
#include <QTest>

using namespace duvuved;
using namespace duvuved::test;
using duvuved::test::LayerTestRig;
using duvuved::test::near;

namespace {

// A locked 300 × 300 selection at (100, 100) under a 6 × 6 grid: cells of 50 canvas units.
struct GridRig : LayerTestRig
{
    // Defaults to 6 × 6 so cells are 50 canvas units. centre assumes that size and is not used
    // with other grids.
    explicit GridRig(GridDimensions dimensions = {6, 6})
        : LayerTestRig(WorkflowStep::GridConfigured)
    {
        selection.setSelection(SelectionArea{100, 100, 300, 300});
        selection.setIsLocked(true);
        grid.setGrid(dimensions);
        categories.setCategories(simpleCategorySet());
        categories.setCategory(simple(kSediment));
    }
    static QPointF centre(QPoint cell) { return {125.0 + 50 * cell.x(), 125.0 + 50 * cell.y()}; }
    // Presses on the first cell, moves to each following one and releases on the last, so a
    // one-cell path is a click.
    void gesture(const CellPath &cells)
    {
        press(centre(cells.first()));
        for (const QPoint &cell : cells.mid(1))
            dragTo(centre(cell));
        release(centre(cells.last()));
    }
};

// An 800 × 600 surface, for painting the grid on an image.
class PlainSurface : public DrawingSurface
{
public:
    // A fixed 800 × 600 surface that shows all of itself and ignores cursor changes, enough for
    // GridLayerPainter to paint against.
    QSize pixelSize() const override { return {800, 600}; }
    QRectF displayedRect() const override { return {0, 0, 800, 600}; }
    void setSurfaceCursor(Qt::CursorShape) override {}
};

// Counts pixels passing the test, with bottom() and right() inclusive as QRect defines them.
int countPixels(const QImage &frame, const QRect &area, const std::function<bool(QColor)> &test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(frame.pixelColor(x, y)) ? 1 : 0;
    return count;
}

} // namespace

// The grid layer on a real canvas, driven with real mouse events: every gesture writes the
// cells once, as one undo step.
class GridLayerTest : public QObject
{
    Q_OBJECT
private slots:
    void clicksToggleACell()
    {
        GridRig rig;
        rig.gesture({{0, 0}});
        // A click on a bare cell sets it to Sediment, and a second click clears it.
        QCOMPARE(rig.categories.cellCategories(), cellsOf({{1, kSediment}}));
        rig.gesture({{0, 0}});
        QVERIFY(rig.categories.cellCategories().isEmpty());
        rig.categories.setCellCategories(cellsOf({{8, kOthers}}));
        rig.gesture({{1, 1}});
        // A click on a cell of another category replaces it with the active one instead of
        // clearing it.
        QCOMPARE(rig.categories.cellCategories(), cellsOf({{8, kSediment}}));
        // Three clicks plus the setCellCategories call, one step each.
        QCOMPARE(rig.history.index(), 4);
        QVERIFY(!rig.history.isBatchOpen());
        // The right and bottom borders belong to no cell; nor does anything outside.
        rig.gesture({{6, 0}});
        // Exactly on the right border (x = 400) there is no cell. The click before this, centred
        // at x = 425, is outside the grid too, and neither adds a step.
        rig.press({400, 120});
        rig.release({400, 120});
        QVERIFY(!rig.history.isBatchOpen());
        QCOMPARE(rig.history.index(), 4);
    }

    void blockGestures_data()
    {
        QTest::addColumn<CellMap>("before");
        QTest::addColumn<CellPath>("path");
        QTest::addColumn<CellMap>("after");
        // Columns 0–2, rows 0–1 under column-major numbering with 6 rows.
        const CellMap block{{1, kSediment}, {2, kSediment},  {7, kSediment},
                            {8, kSediment}, {13, kSediment}, {14, kSediment}};
        QTest::newRow("3 x 2 block") << CellMap{} << CellPath{{0, 0}, {1, 1}, {2, 1}} << block;
        QTest::newRow("from the far corner, over other categories")
            << CellMap{{8, kOthers}, {13, kAlive}} << CellPath{{2, 1}, {0, 0}} << block;
        // The start cell holds Sediment, so the block clears it: Sediment in the block goes, while
        // Others in the block (7, 14) and Sediment outside it (20 is column 3) stay.
        QTest::newRow("off clears only the selected category")
            << CellMap{{1, kSediment}, {2, kSediment}, {7, kOthers},
                       {8, kSediment}, {14, kOthers},  {20, kSediment}}
            << CellPath{{0, 0}, {2, 1}} << CellMap{{7, kOthers}, {14, kOthers}, {20, kSediment}};
        // Only the final extent counts. Ending at column 0, row 1 leaves cells 1 and 2.
        QTest::newRow("a block that shrinks again") << CellMap{} << CellPath{{0, 0}, {3, 3}, {0, 1}}
                                                    << CellMap{{1, kSediment}, {2, kSediment}};
        // Returning to the start makes a one-cell block, which acts like a click on a cell of
        // another category.
        QTest::newRow("back on the starting cell toggles it")
            << CellMap{{1, kOthers}} << CellPath{{0, 0}, {1, 1}, {0, 0}} << CellMap{{1, kSediment}};
    }

    void blockGestures()
    {
        QFETCH(CellMap, before);
        QFETCH(CellPath, path);
        QFETCH(CellMap, after);
        GridRig rig;
        rig.categories.setCellCategories(cellsOf(before));
        const qsizetype steps = rig.history.index();
        rig.gesture(path);
        QCOMPARE(rig.categories.cellCategories(), cellsOf(after));
        QVERIFY(!rig.gridLayer()->isCellSelecting());
        QVERIFY(!rig.history.isBatchOpen());
        // One history entry per gesture, however many moves it had.
        QCOMPARE(rig.history.index(), steps + 1);
        rig.history.undo();
        QCOMPARE(rig.categories.cellCategories(), cellsOf(before));
    }

    // Moves off the grid leave the block at the last cell inside it, here row 1, column 1, and the
    // release commits that 2 × 2 block.
    void outsideTheGridTheBlockFreezes()
    {
        GridRig rig;
        rig.press(GridRig::centre({0, 0}));
        rig.dragTo(GridRig::centre({1, 1}));
        rig.dragTo({500, 300}); // right of the grid, still on the photo
        rig.dragTo({250, 550});
        QCOMPARE(rig.gridLayer()->gesture()->currentCell(), (GridCell{1, 1}));
        QVERIFY(rig.categories.cellCategories().isEmpty()); // only previewed so far
        rig.release({250, 550});
        QCOMPARE(rig.categories.cellCategories(),
                 cellsOf({{1, kSediment}, {2, kSediment}, {7, kSediment}, {8, kSediment}}));
        QCOMPARE(rig.history.index(), 1);
    }

    // Columns 3–4 at row 3: 3 × 6 + 3 + 1 = 22 and 4 × 6 + 3 + 1 = 28. Leaving the surface commits
    // the block as a release would.
    void leavingTheSurfaceCommits()
    {
        GridRig rig;
        rig.press(GridRig::centre({3, 3}));
        rig.dragTo(GridRig::centre({4, 3}));
        QVERIFY(rig.history.isBatchOpen());
        rig.leaveSurface(rig.at(GridRig::centre({4, 3})).y());
        QCOMPARE(rig.categories.cellCategories(), cellsOf({{22, kSediment}, {28, kSediment}}));
        QVERIFY(!rig.history.isBatchOpen());
        QVERIFY(!rig.gridLayer()->isCellSelecting());
        QCOMPARE(rig.history.index(), 1);
    }

    void pressesThatAreNotTaken()
    {
        GridRig rig;
        // With no active category the gesture writes nothing and opens no batch.
        rig.categories.setCategory(std::nullopt);
        rig.gesture({{0, 0}, {1, 1}});
        QVERIFY(!rig.history.isBatchOpen());
        QVERIFY(rig.categories.cellCategories().isEmpty());
        // Before the grid is confirmed the layer neither shows nor takes anything.
        rig.categories.setCategory(simple(kSediment));
        // At AreaLocked, before the grid step, the layer ignores the gesture, and the pixel inside
        // cell 1 shows the bare photo with no line or fill over it.
        rig.setStep(WorkflowStep::AreaLocked);
        rig.gesture({{0, 0}, {1, 1}});
        QVERIFY(rig.categories.cellCategories().isEmpty());
        QVERIFY(!rig.history.isBatchOpen());
        const QImage frame = rig.frame();
        QVERIFY(near(rig.pixel(frame, {150, 140}), LayerTestRig::kPhoto));
    }

    void aViewChangeKeepsTheGestureAndItsBatch()
    {
        GridRig rig;
        rig.categories.setCellCategories(cellsOf({{1, kOthers}}));
        rig.press(GridRig::centre({0, 0}));
        rig.dragTo(GridRig::centre({1, 1}));
        QVERIFY(rig.history.isBatchOpen());
        rig.zoom.setZoomLevel(1.25);
        // The new layer carries the block on, still only previewed, its batch still open.
        QVERIFY(rig.history.isBatchOpen());
        QVERIFY(rig.gridLayer()->isCellSelecting());
        QCOMPARE(rig.gridLayer()->gesture()->currentCell(), (GridCell{1, 1}));
        QCOMPARE(rig.categories.cellCategories(), cellsOf({{1, kOthers}}));
        QCOMPARE(rig.history.index(), 1);
        // The pointer now reaches the cells through the new view.
        rig.dragTo(GridRig::centre({2, 1}));
        rig.release(GridRig::centre({2, 1}));
        QCOMPARE(rig.categories.cellCategories(), cellsOf({{1, kSediment},
                                                           {2, kSediment},
                                                           {7, kSediment},
                                                           {8, kSediment},
                                                           {13, kSediment},
                                                           {14, kSediment}}));
        QVERIFY(!rig.history.isBatchOpen());
        // The setup step plus one step for the whole gesture. Undo returns cell 1 to Others.
        QCOMPARE(rig.history.index(), 2);
        rig.history.undo();
        QCOMPARE(rig.categories.cellCategories(), cellsOf({{1, kOthers}}));
    }

    // The layer set is made anew on every zoom and pan and on other changes; the grid's pixels
    // stay with the next layer, so only a change of view paints the grid afresh.
    void aNewLayerSetKeepsTheGridsPixels()
    {
        // Frames at zoom 1, 1.25 and back to 1 each need a full render, hence at least three.
        GridRig rig;
        rig.categories.setCellCategories(cellsOf({{1, kOthers}}));
        rig.frame();
        rig.zoom.setZoomLevel(1.25);
        rig.frame();
        rig.zoom.setZoomLevel(1.0);
        const QImage before = rig.frame();
        const int full = rig.gridLayer()->painter().fullRenders();
        QVERIFY(full >= 3);

        // A rebuild without a view change must give the same frame without a new full render.
        rig.canvas->layerSystem().rebuildLayers();
        QCOMPARE(rig.frame(), before);
        QCOMPARE(rig.gridLayer()->painter().fullRenders(), full);
        // A change of cells alone is painted without a full render, while the pan that follows
        // costs exactly one.
        rig.categories.setCellCategories(cellsOf({{1, kOthers}, {2, kAlive}}));
        rig.frame();
        QCOMPARE(rig.gridLayer()->painter().fullRenders(), full);
        rig.zoom.setPanOffset({-10, -10});
        rig.frame();
        QCOMPARE(rig.gridLayer()->painter().fullRenders(), full + 1);
    }

    void fillIsOneStepAnsweredByTheLiveLayerOnly()
    {
        GridRig rig({15, 15});
        // Ten Others cells at 20, 40, …, 200 of the 225 in a 15 × 15 grid.
        CellMap ten;
        for (int number = 1; number <= 10; ++number)
            ten.insert(number * 20, kOthers);
        rig.categories.setCellCategories(cellsOf(ten));
        // Layer sets come and go; only the current grid layer answers, with the current state.
        rig.zoom.setZoomLevel(1.5);
        rig.categories.setCategory(simple(kAlive));
        rig.zoom.setZoomLevel(1.0);
        QSignalSpy changes(&rig.categories, &CategoryProvider::cellCategoriesChanged);
        const qsizetype steps = rig.history.index();
        rig.gridEvents.requestFillRemainingCells();
        // One change signal, all 225 cells filled, the existing Others kept and the rest set to
        // Alive, all as one step.
        QCOMPARE(changes.count(), 1);
        const CellCategories filled = rig.categories.cellCategories();
        QCOMPARE(filled.size(), 225);
        QCOMPARE(*filled.find(20), simple(kOthers));
        QCOMPARE(*filled.find(225), simple(kAlive));
        QCOMPARE(rig.history.index(), steps + 1);
        rig.history.undo();
        QCOMPARE(rig.categories.cellCategories(), cellsOf(ten));

        // No category selected: nothing. No grid layer in the set: nobody answers.
        rig.categories.setCategory(std::nullopt);
        // Without a category the request does nothing. With no grid creator, the rebuilt set has
        // no grid layer and the request goes unanswered. The count of 2 at the end is the fill
        // plus its undo.
        rig.gridEvents.requestFillRemainingCells();
        rig.categories.setCategory(simple(kAlive));
        rig.canvas->layerSystem().factory().setCreator(LayerName::Grid, nullptr);
        rig.canvas->layerSystem().rebuildLayers();
        QVERIFY(!rig.gridLayer());
        rig.gridEvents.requestFillRemainingCells();
        QCOMPARE(rig.categories.cellCategories(), cellsOf(ten));
        QCOMPARE(changes.count(), 2);
    }

    // Between frames only the cells that changed are painted again; what shows must be exactly
    // what painting everything afresh shows, numbers running over into other cells included.
    void partialRepaintsMatchAFullRepaint_data()
    {
        // Each row mixes a grid size, a fractional or whole area, a zoom, a pan and a device
        // scale.
        QTest::addColumn<GridDimensions>("grid");
        QTest::addColumn<SelectionArea>("area");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("pan");
        QTest::addColumn<double>("displayScale");
        QTest::newRow("dense grid, numbers run over")
            << GridDimensions{50, 50} << SelectionArea{20, 20, 300, 400} << 1.0 << QPointF()
            << 1.25;
        QTest::newRow("zoomed in and panned")
            << GridDimensions{15, 15} << SelectionArea{100.5, 80.25, 450, 420} << 2.5
            << QPointF(-300, -200) << 1.0;
        QTest::newRow("zoomed out, tall cells")
            << GridDimensions{8, 30} << SelectionArea{50, 50, 600, 450} << 0.6 << QPointF(40, 30)
            << 1.5;
    }

    void partialRepaintsMatchAFullRepaint()
    {
        QFETCH(GridDimensions, grid);
        QFETCH(SelectionArea, area);
        QFETCH(double, zoom);
        QFETCH(QPointF, pan);
        QFETCH(double, displayScale);
        PlainSurface surface;
        // Larger than the surface, so painting past the surface's 800 × 600 would show up in the
        // comparison.
        QImage target(1200, 900, QImage::Format_ARGB32_Premultiplied);
        // Each render starts from the plain photo colour, so all that shows is what the painter
        // draws in that call.
        const auto render = [&](GridLayerPainter &painter, const CellCategories &cells,
                                const CellGesture *gesture) {
            target.fill(LayerTestRig::kPhoto);
            QPainter device(&target);
            device.setTransform(QTransform::fromScale(displayScale, displayScale));
            painter.paint(RenderContext{&surface, &device, zoom, pan}, area, grid, cells, gesture);
            return target.copy();
        };
        // Paints the same state with the painter under test and with a new painter, whose first
        // paint is full, and counts the pixels that differ.
        const auto compare = [&](GridLayerPainter &incremental, const CellCategories &cells,
                                 const CellGesture *gesture) {
            const QImage shown = render(incremental, cells, gesture);
            GridLayerPainter fresh;
            const QImage expected = render(fresh, cells, gesture);
            int differing = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    differing += shown.pixel(x, y) != expected.pixel(x, y);
            return differing;
        };

        CellCategories cells;
        // Every third cell is filled: Sediment where the number is a multiple of 7, Others
        // otherwise.
        for (int number = 1; number <= grid.cellCount(); number += 3)
            cells.insert(number, simple(number % 7 == 0 ? kSediment : kOthers));
        GridLayerPainter incremental;
        CellGesture gesture({1, 2}, grid, cells, simple(kSediment));
        // The first paint of this painter is its one full render.
        render(incremental, cells, &gesture);
        // Clamps a cell into the grid so the same list of moves works for every grid size.
        const auto inGrid = [&grid](int row, int col) {
            return GridCell{std::min(row, grid.rows - 1), std::min(col, grid.cols - 1)};
        };
        for (const GridCell cell : {inGrid(2, 3), inGrid(4, 3), inGrid(5, 7), inGrid(0, 7),
                                    inGrid(0, 0), inGrid(6, 12), inGrid(7, 11)}) {
            gesture.moveTo(cell, cells);
            QCOMPARE(compare(incremental, cells, &gesture), 0);
        }
        // Commits the block and paints with no gesture, checking that the painted preview gives
        // way to the stored cells.
        cells = gesture.result(cells);
        QCOMPARE(compare(incremental, cells, nullptr), 0);
        // Moves and the commit must have been painted partially, with only the first paint full.
        QVERIFY(incremental.partialRenders() >= 5);
        QCOMPARE(incremental.fullRenders(), 1);

        // A block over the whole grid, then back to one cell, changes most cells each time:
        // everything is painted again, and nothing of the frame before may show through.
        CellGesture whole({0, 0}, grid, cells, simple(kAlive));
        whole.moveTo(GridCell{grid.rows - 1, grid.cols - 1}, cells);
        QCOMPARE(compare(incremental, cells, &whole), 0);
        whole.moveTo(GridCell{0, 0}, cells);
        QCOMPARE(compare(incremental, cells, &whole), 0);
        QCOMPARE(incremental.fullRenders(), 3);
    }

    void drawsLinesFillsNumbersAndTheBlock()
    {
        GridRig rig;
        rig.categories.setCellCategories(cellsOf({{7, kOthers}}));
        rig.press(GridRig::centre({0, 0}));
        rig.dragTo(GridRig::centre({0, 1}));
        QImage frame = rig.frame();
        const QColor photo = LayerTestRig::kPhoto;
        // Source-over blend of an opaque colour at alpha, rounded to the nearest integer per
        // channel.
        const auto over = [](QColor top, double alpha, QColor under) {
            return QColor(int(top.red() * alpha + under.red() * (1 - alpha) + 0.5),
                          int(top.green() * alpha + under.green() * (1 - alpha) + 0.5),
                          int(top.blue() * alpha + under.blue() * (1 - alpha) + 0.5));
        };
        const QColor sediment(93, 56, 0);
        // In preview, under the block highlight: the category at 0.8, then white at 0.2.
        const QColor previewed = over(Qt::white, 0.2, over(sediment, 0.8, photo));
        QVERIFY2(near(rig.pixel(frame, {140, 190}), previewed, 4),
                 qPrintable(rig.pixel(frame, {140, 190}).name()));
        // The dashed outline of the block runs along its border.
        int outline = 0;
        // Left border of the block, x = 100. The outline is dashed, so only part of the 80 pixels
        // must match the white outline colour.
        for (int y = 110; y < 190; ++y)
            outline += near(rig.pixel(frame, {100, double(y)}), over(Qt::white, 0.8, photo), 30);
        QVERIFY(outline >= 20);
        rig.release(GridRig::centre({0, 1}));

        frame = rig.frame();
        // After the release, the committed cell is Sediment at 0.5. Cell 7 (column 1, row 0) is
        // Others in light grey at 0.5, and a cell outside everything shows the photo.
        QVERIFY(near(rig.pixel(frame, {140, 190}), over(sediment, 0.5, photo)));
        QVERIFY(near(rig.pixel(frame, {190, 140}), over(QColor(220, 220, 220), 0.5, photo)));
        QVERIFY(near(rig.pixel(frame, {340, 340}), photo));
        // Yellow lines on the cell borders, one screen pixel wide.
        const auto yellow = [](QColor c) { return c == QColor(255, 255, 0); };
        // A three-pixel window across each line, one horizontal across x = 250 and one vertical
        // across y = 350, must hold exactly one yellow pixel.
        const QPoint onLine = rig.at({250, 340});
        QVERIFY(countPixels(frame, QRect(onLine.x() - 1, onLine.y(), 3, 1), yellow) == 1);
        QVERIFY(countPixels(frame, QRect(rig.at({330, 350}) - QPoint(0, 1), QSize(1, 3)), yellow) ==
                1);
        // Numbers: yellow on a bare cell, black on the light "Others" cell.
        const QRect numberArea(rig.at({305, 303}), rig.at({330, 316}));
        QVERIFY(countPixels(frame, numberArea, [](QColor c) {
                    return c.red() > 180 && c.green() > 180 && c.blue() < 120;
                }) > 3);
        // The number of cell 7, the light Others cell, is drawn in dark pixels.
        const QRect othersNumber(rig.at({155, 103}), rig.at({180, 116}));
        QVERIFY(countPixels(frame, othersNumber, [](QColor c) { return c.value() < 80; }) > 3);
    }
};

DUVUVED_TEST(GridLayerTest)
#include "tst_GridLayer.moc"
