/*
 * Tests the grid laid over a tilted, trapezoid-shaped frame. FrameGrid::of builds the grid from
 * four corners and the grid's dimensions, latticePoint and cellQuad give its crossings and cell
 * shapes, and cellAt maps a point back to a cell. The lookup rows probe corners, lines and sides
 * of a 3 × 3 grid. The seabed test maps every photo cell back through a TiltedCamera and compares
 * areas. The rig test presses and drags over cell centres and checks the cells written and their
 * undo. The last test runs one FrameGridPainter through a gesture and compares each of its
 * renders, pixel for pixel, with a new painter's.
 */
#include "TestRegistry.h"

#include "CategoryFixtures.h"
#include "LayerTestRig.h"
#include "TiltedCamera.h"

#include "canvas/DrawingSurface.h"
#include "canvas/RenderContext.h"
#include "categories/CellGesture.h"
#include "categories/FrameGeometry.h"
#include "categories/GridGeometry.h"
#include "categories/FrameGrid.h"
#include "categories/FrameGridPainter.h"

#include <QPainter>
#include <QTest>

using namespace duvuved;
using namespace duvuved::test;


namespace {

// A frame seen at a tilt: its far side (the top) shorter than its near side.
FrameCorners trapezoid()
{
    // Corners run top-left, top-right, bottom-right, bottom-left: the top side is 300 wide, the
    // bottom 560.
    return {QPointF(250, 120), QPointF(550, 120), QPointF(680, 480), QPointF(120, 480)};
}

// Only the corners are set; every other field of the frame keeps its default.
QuadratFrame trapezoidFrame()
{
    QuadratFrame frame;
    frame.corners = trapezoid();
    return frame;
}

// The midpoint of two lattice points, which lands a point exactly on the grid line joining them.
QPointF between(QPointF a, QPointF b)
{
    return (a + b) / 2;
}

// An 800 × 600 surface, for painting the grid on an image.
class PerspectiveSurface : public DrawingSurface
{
public:
    // Fixed at 800 × 600 so that the whole trapezoid lies on the surface.
    QSize pixelSize() const override { return {800, 600}; }
    QRectF displayedRect() const override { return {0, 0, 800, 600}; }
    void setSurfaceCursor(Qt::CursorShape) override {}
};

// The locked trapezoid under a 4 × 4 grid, "Sediment" selected.
struct PerspectiveRig : LayerTestRig
{
    // The frame is set and locked before the grid is given, and the test checks below that the
    // grid layer then has a perspective grid.
    PerspectiveRig() : LayerTestRig(WorkflowStep::GridConfigured)
    {
        selection.setFrame(trapezoidFrame());
        selection.setIsLocked(true);
        grid.setGrid({4, 4});
        categories.setCategories(simpleCategorySet());
        categories.setCategory(simple(kSediment));
    }
    // The centre of the cell's bounding box rather than of the quad itself; for these mildly
    // slanted cells it falls inside the cell.
    QPointF centre(int row, int col) const
    {
        return perspective().cellQuad({row, col}).boundingRect().center();
    }
    // Rebuilt from the same trapezoid and 4 × 4 dimensions as the rig's grid, and dereferenced
    // without a check, so it must agree with what the grid layer draws.
    FrameGrid perspective() const { return *FrameGrid::of(trapezoid(), {4, 4}); }
};

} // namespace

// The grid over a quadrat fitted to the frame's corners: every cell the image of a cell of the
// frame, found under the pointer through the inverse map, and painted, numbered and kept as
// on the rectangle.
class GridPerspectiveTest : public QObject
{
    Q_OBJECT
private slots:
    // Cells are half-open: a point on a cell's top or left edge belongs to it, and one on its
    // right or bottom edge belongs to the next cell. Points on the quadrat's right side, its
    // bottom side or its bottom-right corner therefore find no cell.
    void cellLookupAtEdgesAndCorners_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<std::optional<GridCell>>("cell");
        const FrameGrid grid = *FrameGrid::of(trapezoid(), {3, 3});
        const auto at = [&grid](int row, int col) { return grid.latticePoint(row, col); };
        const std::optional<GridCell> none;
        QTest::newRow("the top-left corner") << at(0, 0) << std::optional(GridCell{0, 0});
        QTest::newRow("a crossing of lines inside") << at(1, 2) << std::optional(GridCell{1, 2});
        QTest::newRow("on a line between two columns")
            << between(at(1, 1), at(2, 1)) << std::optional(GridCell{1, 1});
        QTest::newRow("on a line between two rows")
            << between(at(2, 0), at(2, 1)) << std::optional(GridCell{2, 0});
        QTest::newRow("on the slanted left side")
            << between(at(1, 0), at(2, 0)) << std::optional(GridCell{1, 0});
        QTest::newRow("on the right side") << between(at(1, 3), at(2, 3)) << none;
        QTest::newRow("on the bottom side") << between(at(3, 1), at(3, 2)) << none;
        QTest::newRow("the bottom-right corner") << at(3, 3) << none;
        QTest::newRow("just inside the bottom-right corner")
            << at(3, 3) + QPointF(-0.5, -0.5) << std::optional(GridCell{2, 2});
        // At y = 130 the slanted left side runs through x ≈ 250 − 130 × 10/360 ≈ 246.4, so x = 130
        // lies inside the bounding box but outside the quadrat.
        QTest::newRow("in the bounding rectangle, outside the slant") << QPointF(130, 130) << none;
        QTest::newRow("far away") << QPointF(-1e6, 4e6) << none;
    }
    void cellLookupAtEdgesAndCorners()
    {
        QFETCH(QPointF, point);
        QFETCH(std::optional<GridCell>, cell);
        const FrameGrid grid = *FrameGrid::of(trapezoid(), {3, 3});
        QCOMPARE(grid.cellAt(point), cell);
        // Points on a line lie on the cell's edge, so the bounding box is widened by 1e-6 to
        // absorb floating-point rounding.
        if (cell)
            QVERIFY(grid.cellQuad(*cell)
                        .boundingRect()
                        .adjusted(-1e-6, -1e-6, 1e-6, 1e-6)
                        .contains(point));
    }

    // The cells shrink towards the far side, yet each covers the same seabed.
    void everyCellCoversTheSameSeabed_data()
    {
        QTest::addColumn<double>("degrees");
        // The axis travels as an int and is cast back to TiltedCamera::Axis in the test.
        QTest::addColumn<int>("axis");
        for (const double degrees : {0.0, 20.0, 35.0, 50.0})
            for (const auto axis : {TiltedCamera::Axis::Horizontal, TiltedCamera::Axis::Diagonal})
                QTest::addRow("%g degrees %s", degrees,
                              axis == TiltedCamera::Axis::Horizontal ? "across" : "diagonal")
                    << degrees << int(axis);
    }
    void everyCellCoversTheSameSeabed()
    {
        QFETCH(double, degrees);
        QFETCH(int, axis);
        const TiltedCamera camera = TiltedCamera::tilted(degrees, TiltedCamera::Axis(axis));
        const GridDimensions dimensions{15, 15};
        const std::optional<FrameGrid> grid = FrameGrid::of(
            {camera.corners[0], camera.corners[1], camera.corners[2], camera.corners[3]},
            dimensions);
        QVERIFY(grid);
        // The area each cell should cover once mapped back through camera.toFrame: 31.62 × 31.62 ≈
        // 999.8, split over 225 cells, is about 4.44.
        const double cellCm2 = 31.62 * 31.62 / dimensions.cellCount();
        double worst = 0;
        double smallest = 1e300, largest = 0;
        for (int row = 0; row < dimensions.rows; ++row) {
            for (int col = 0; col < dimensions.cols; ++col) {
                const QPolygonF photo = grid->cellQuad({row, col});
                QPolygonF seabed;
                for (const QPointF &corner : photo)
                    seabed.append(camera.toFrame(corner));
                // The worst relative error over all cells, so the check at 0.005 allows half a
                // percent for any single cell.
                worst = std::max(worst, std::abs(shoelaceArea(seabed) / cellCm2 - 1));
                smallest = std::min(smallest, shoelaceArea(photo));
                largest = std::max(largest, shoelaceArea(photo));
            }
        }
        QVERIFY2(worst <= 0.005, qPrintable(QString::number(worst)));
        // At 0 degrees the photo cells are all equal, so the spread of their areas is checked only
        // from 20 degrees.
        if (degrees >= 20)
            QVERIFY(largest > 1.3 * smallest); // the photo's cells do differ
    }

    void clicksAndBlocksPaintTheCellsUnderThePointer()
    {
        PerspectiveRig rig;
        QVERIFY(rig.gridLayer()->perspective());
        // Column 2, row 1: cell 2 × 4 + 1 + 1 = 10.
        rig.press(rig.centre(1, 2));
        rig.release(rig.centre(1, 2));
        QCOMPARE(rig.categories.cellCategories().keys(), QList<int>{10});
        // A block from (0, 0) to (1, 1) in one step.
        rig.drag(rig.centre(0, 0), {rig.centre(1, 0), rig.centre(1, 1)});
        QCOMPARE(rig.categories.cellCategories().keys(), (QList<int>{1, 2, 5, 6, 10}));
        // The drag is one undo step: undoing it leaves the cell from the earlier click.
        rig.history.undo();
        QCOMPARE(rig.categories.cellCategories().keys(), QList<int>{10});

        // The filled cell shows its colour, the slanted corner outside the quadrat the photo.
        const QImage shown = rig.frame();
        const QColor filled = rig.pixel(shown, rig.centre(1, 2) + QPointF(0, 8));
        QVERIFY2(filled.red() < 180 && filled.blue() < 120, qPrintable(filled.name()));
        // Per the worked figure above, (130, 130) lies outside the slanted left side, so the photo
        // shows through there.
        QVERIFY(near(rig.pixel(shown, {130, 130}), LayerTestRig::kPhoto));
    }

    void partialRepaintsMatchAFullRepaint()
    {
        PerspectiveSurface surface;
        const GridDimensions dimensions{20, 20};
        const FrameGrid grid = *FrameGrid::of(trapezoid(), dimensions);
        QImage target(1000, 750, QImage::Format_ARGB32_Premultiplied);
        // Every render uses the same surface, device scale and context, so the only thing that can
        // differ between the two images is the painter's own state carried over from earlier
        // renders.
        const auto render = [&](FrameGridPainter &painter, const CellCategories &cells,
                                const CellGesture *gesture) {
            target.fill(LayerTestRig::kPhoto);
            QPainter device(&target);
            device.setTransform(QTransform::fromScale(1.25, 1.25));
            painter.paint(RenderContext{&surface, &device, 1.2, QPointF(-30, -20)}, grid, cells,
                          gesture);
            return target.copy();
        };
        // Counts the pixels where the reused painter's image differs from that of a painter that
        // has never drawn.
        const auto differing = [&](FrameGridPainter &incremental, const CellCategories &cells,
                                   const CellGesture *gesture) {
            const QImage shown = render(incremental, cells, gesture);
            FrameGridPainter fresh;
            const QImage expected = render(fresh, cells, gesture);
            int count = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    count += shown.pixel(x, y) != expected.pixel(x, y);
            return count;
        };
        CellCategories cells;
        // Every third cell is filled, and those whose number is a multiple of 7 take the other
        // category, so the grid has empty cells and both colours.
        for (int number = 1; number <= dimensions.cellCount(); number += 3)
            cells.insert(number, simple(number % 7 == 0 ? kSediment : kOthers));
        FrameGridPainter incremental;
        CellGesture gesture({1, 2}, dimensions, cells, simple(kSediment));
        render(incremental, cells, &gesture);
        // The moves reach over the grid: back to the first row, to the origin and far out to (9,
        // 12). The gesture's block therefore grows and shrinks, and each render must still match a
        // full one.
        for (const GridCell cell : {GridCell{2, 3}, GridCell{4, 3}, GridCell{5, 7}, GridCell{0, 7},
                                    GridCell{0, 0}, GridCell{9, 12}}) {
            gesture.moveTo(cell, cells);
            QCOMPARE(differing(incremental, cells, &gesture), 0);
        }
        cells = gesture.result(cells);
        QCOMPARE(differing(incremental, cells, nullptr), 0);
        // The first render is the only full one; the moves and the final render without a gesture
        // must each be partial, and at least five of these seven must be counted.
        QVERIFY(incremental.partialRenders() >= 5);
        QCOMPARE(incremental.fullRenders(), 1);
    }
};

DUVUVED_TEST(GridPerspectiveTest)
#include "tst_GridPerspective.moc"
