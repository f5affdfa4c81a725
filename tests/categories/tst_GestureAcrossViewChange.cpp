/*
 * Checks that a selection drag or a grid block gesture survives a zoom or pan made while the mouse
 * button is still down, and ends as it would have without it. Each test runs the same gesture
 * twice in a fresh rig: once with MidGestureViewChange::None as the baseline, and once with the
 * view change from the data row. It then compares the final selection or cell categories. ViewRig
 * adds zoom keys and a change() step that reports whether zoom or pan really moved.
 * addViewChangeRows crosses every gesture with each of the six real view changes.
 */
#include "TestRegistry.h"

#include "CategoryFixtures.h"
#include "LayerTestRig.h"
#include "TestPrinters.h"

#include "canvas/ZoomKeys.h"
#include "categories/CategorySets.h"

#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace duvuved;
using namespace duvuved::test;
using duvuved::test::LayerTestRig;

// How the view changes in the middle of a gesture.
enum class MidGestureViewChange {
    // The baseline for each run. addViewChangeRows never makes a row with it, so every row
    // compares a real change against this.
    None,
    ZoomInKey,
    ZoomOutKey,
    ZoomLevel,
    PanOffset,
    WheelZoom,
    MiddleDragPan
};

// Registers the enum with Qt's meta-type system, which it must be for QTest::addColumn and QFETCH
// to use it as a data column.
Q_DECLARE_METATYPE(MidGestureViewChange)

namespace {

// A rig whose window has the zoom keys, as the main window has.
struct ViewRig : LayerTestRig
{
    // Puts zoom keys on the rig's window, so the Ctrl+plus and Ctrl+minus clicks that change()
    // sends to the window reach the zoom.
    explicit ViewRig(WorkflowStep step) : LayerTestRig(step) { new ZoomKeys(zoom, &window); }

    // Changes the view as asked; returns whether it changed.
    bool change(MidGestureViewChange how)
    {
        // Zoom and pan are recorded first, because the return value only says whether either one
        // moved.
        const double zoomBefore = zoom.zoomLevel();
        const QPointF panBefore = zoom.panOffset();
        switch (how) {
        case MidGestureViewChange::None:
            break;
        case MidGestureViewChange::ZoomInKey:
            // The key click goes to the window rather than the canvas, because the zoom keys were
            // added on the window.
            QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
            break;
        case MidGestureViewChange::ZoomOutKey:
            QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
            break;
        case MidGestureViewChange::ZoomLevel:
            // This is a fixed level, so it reports no change if the rig is already at 1.5, and the
            // caller's QVERIFY on viewChanged would then fail.
            zoom.setZoomLevel(1.5);
            break;
        case MidGestureViewChange::PanOffset:
            zoom.setPanOffset(QPointF(-40, -30));
            break;
        case MidGestureViewChange::WheelZoom: {
            // A Ctrl wheel event at the current pointer with an angle delta of 240, two standard
            // 120-unit notches. The buttons still name the left button, which the gesture under
            // test is holding down.
            QWheelEvent wheel(QPointF(pointer), canvas->mapToGlobal(QPointF(pointer)), QPoint(),
                              QPoint(0, 240), Qt::LeftButton, Qt::ControlModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(canvas, &wheel);
            break;
        }
        // A middle-button pan made while the left button stays down: every event's buttons include
        // LeftButton, and the release leaves only LeftButton held.
        case MidGestureViewChange::MiddleDragPan: {
            const QPoint from = pointer;
            const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                     Qt::MouseButtons buttons) {
                // Each event carries the canvas-local point, the same point mapped into the
                // window, and its global position, so the canvas sees consistent coordinates.
                QMouseEvent event(type, QPointF(at), canvas->mapTo(&window, QPointF(at)),
                                  canvas->mapToGlobal(QPointF(at)), button, buttons,
                                  Qt::NoModifier);
                QApplication::sendEvent(canvas, &event);
            };
            send(QEvent::MouseButtonPress, from, Qt::MiddleButton,
                 Qt::LeftButton | Qt::MiddleButton);
            send(QEvent::MouseMove, from + QPoint(20, -12), Qt::NoButton,
                 Qt::LeftButton | Qt::MiddleButton);
            send(QEvent::MouseMove, from + QPoint(37, -23), Qt::NoButton,
                 Qt::LeftButton | Qt::MiddleButton);
            send(QEvent::MouseButtonRelease, from + QPoint(37, -23), Qt::MiddleButton,
                 Qt::LeftButton);
            // Moves the rig's pointer to where the pan left the mouse, 37 right and 23 up of the
            // start, so later moves and the release continue from there.
            pointer = from + QPoint(37, -23);
            break;
        }
        }
        // Exact comparison, so a change that lands on the same zoom and pan counts as no change.
        return zoom.zoomLevel() != zoomBefore || zoom.panOffset() != panBefore;
    }
};

// A locked 300 × 300 selection at (100, 100) under a 6 × 6 grid: cells of 50 canvas units.
struct GridViewRig : ViewRig
{
    // Sets up a locked selection, a 6 × 6 grid, the simple category set and Sediment as the active
    // category, so that presses on the grid start a cell gesture.
    GridViewRig() : ViewRig(WorkflowStep::GridConfigured)
    {
        selection.setSelection(SelectionArea{100, 100, 300, 300});
        selection.setIsLocked(true);
        grid.setGrid({6, 6});
        categories.setCategories(simpleCategorySet());
        categories.setCategory(simpleCategorySet().at(kSediment));
    }
    // Centre of a cell given as (column, row): 100 for the area's origin plus 25 for half a cell,
    // then 50 per cell, so cell (2, 1) gives (225, 175).
    static QPointF centre(QPoint cell) { return {125.0 + 50 * cell.x(), 125.0 + 50 * cell.y()}; }
};

// Equal up to `tolerance` canvas units.
bool nearlyEqual(const OptionalArea &a, const OptionalArea &b, double tolerance = 1e-6)
{
    // If either side is empty, they count as equal only when both are empty. Otherwise all four
    // edges must agree within the tolerance.
    if (!a || !b)
        return a.has_value() == b.has_value();
    const auto close = [tolerance](double x, double y) { return qAbs(x - y) < tolerance; };
    return close(a->x, b->x) && close(a->y, b->y) && close(a->width, b->width) &&
           close(a->height, b->height);
}

// Adds one row per view change, named "gesture, change". The change goes in first, then the
// columns callback appends the rest, which must follow the addColumn order of the calling _data
// slot.
void addViewChangeRows(const char *gesture, const std::function<void(QTestData &)> &columns)
{
    const std::pair<MidGestureViewChange, const char *> changes[] = {
        {MidGestureViewChange::ZoomInKey, "Ctrl++"},
        {MidGestureViewChange::ZoomOutKey, "Ctrl+-"},
        {MidGestureViewChange::ZoomLevel, "zoom 1.5"},
        {MidGestureViewChange::PanOffset, "pan"},
        {MidGestureViewChange::WheelZoom, "Ctrl+wheel"},
        {MidGestureViewChange::MiddleDragPan, "middle-button pan"}};
    for (const auto &[change, name] : changes) {
        QTestData &row = QTest::addRow("%s, %s", gesture, name) << change;
        columns(row);
    }
}

} // namespace

// A zoom or pan rebuilds the layer set; a gesture in progress goes on in the new layers, and
// ends as it would have without the view change.
class GestureAcrossViewChangeTest : public QObject
{
    Q_OBJECT

    struct SelectionRun
    {
        // The selection after the release, and the zoom at that point, which the caller uses to
        // scale its tolerance.
        OptionalArea area;
        double zoom = 1.0;
        bool viewChanged = false;
        bool busyAfterChange = false;
        bool layerDragsAfterChange = false;
        bool endedOnRelease = false;
    };

    // Drags the selection from `from` along `path`, the view changing once `changeAt` points
    // of the path have been reached (0: right after the press).
    static SelectionRun runSelection(const OptionalArea &before, QPointF from,
                                     const PointList &path, int changeAt,
                                     MidGestureViewChange change)
    {
        // ImageLoaded is the workflow step here, so the press drives the selection rather than the
        // grid.
        ViewRig rig(WorkflowStep::ImageLoaded);
        rig.selection.setSelection(before);
        SelectionRun run;
        rig.press(from);
        // The loop runs one step past the path, so the change can come at any index from 0 (before
        // the first move) to path.size() (after the last move, just before the release).
        for (int i = 0; i <= path.size(); ++i) {
            if (i == changeAt) {
                run.viewChanged = rig.change(change);
                // Taken right after the change. The selection holder must still be dragging or
                // selecting, and the rebuilt selection layer must still hold the drag.
                run.busyAfterChange = rig.selection.isDragging() || rig.selection.isSelecting();
                run.layerDragsAfterChange = rig.selectionLayer()->isDragging();
            }
            if (i < path.size())
                rig.dragTo(path[i]);
        }
        // With an empty path the release happens where the press was.
        rig.release(path.isEmpty() ? from : path.last());
        run.area = rig.selection.selection();
        run.zoom = rig.zoom.zoomLevel();
        // The gesture counts as ended only if neither the holder nor the layer is still busy after
        // the release.
        run.endedOnRelease = !rig.selection.isDragging() && !rig.selection.isSelecting() &&
                             !rig.selectionLayer()->isDragging();
        return run;
    }

    // Results of one grid run. steps is the number of history entries the gesture added, and
    // undone is the cell map after one undo.
    struct GridRun
    {
        CellCategories cells;
        qsizetype steps = 0;
        bool viewChanged = false;
        bool openAfterChange = false;
        bool closedAfterRelease = false;
        CellCategories undone;
    };

    // The first cell of the path is pressed. The change comes after changeAt moves have been made,
    // with 0 meaning right after the press and path.size() - 1 meaning after the last move, before
    // the release.
    static GridRun runGrid(const CellMap &before, const CellPath &path, int changeAt,
                           MidGestureViewChange change)
    {
        GridViewRig rig;
        rig.categories.setCellCategories(cellsOf(before));
        // The history index after the setup, so steps counts only what the gesture wrote.
        const qsizetype start = rig.history.index();
        GridRun run;
        rig.press(GridViewRig::centre(path.first()));
        for (int i = 1; i <= path.size(); ++i) {
            if (i - 1 == changeAt) {
                run.viewChanged = rig.change(change);
                // While the gesture is open, its batch must be open, the new grid layer must still
                // be selecting, and the stored cells must be untouched because the block is only
                // previewed.
                run.openAfterChange = rig.history.isBatchOpen() &&
                                      rig.gridLayer()->isCellSelecting() &&
                                      rig.categories.cellCategories() == cellsOf(before);
            }
            if (i < path.size())
                rig.dragTo(GridViewRig::centre(path[i]));
        }
        rig.release(GridViewRig::centre(path.last()));
        run.cells = rig.categories.cellCategories();
        run.steps = rig.history.index() - start;
        run.closedAfterRelease = !rig.history.isBatchOpen() && !rig.gridLayer()->isCellSelecting();
        // One undo must bring back the cells from before the gesture if the gesture wrote one
        // step.
        rig.history.undo();
        run.undone = rig.categories.cellCategories();
        return run;
    }

private slots:
    // Rows cover drawing a new selection and moving it, dragging its right edge and dragging its
    // top-left corner, with the change at different points of the path.
    void selectionGestureGoesOn_data()
    {
        QTest::addColumn<MidGestureViewChange>("change");
        QTest::addColumn<OptionalArea>("before");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<PointList>("path");
        QTest::addColumn<int>("changeAt");
        const OptionalArea none;
        const OptionalArea area = SelectionArea{100, 100, 200, 150};
        addViewChangeRows("draw", [&](QTestData &row) {
            row << none << QPointF(100, 100) << PointList{{150, 120}, {250, 200}, {300, 250}} << 1;
        });
        addViewChangeRows("draw, view changed right after the press", [&](QTestData &row) {
            row << none << QPointF(120, 80) << PointList{{200, 150}, {260, 230}} << 0;
        });
        addViewChangeRows("move", [&](QTestData &row) {
            row << area << QPointF(200, 170) << PointList{{230, 190}, {250, 200}, {260, 210}} << 2;
        });
        addViewChangeRows("right edge", [&](QTestData &row) {
            row << area << QPointF(300, 170) << PointList{{350, 180}, {400, 180}} << 1;
        });
        addViewChangeRows("top-left corner", [&](QTestData &row) {
            row << area << QPointF(100, 100) << PointList{{80, 90}, {50, 60}} << 0;
        });
    }

    void selectionGestureGoesOn()
    {
        QFETCH(MidGestureViewChange, change);
        QFETCH(OptionalArea, before);
        QFETCH(QPointF, from);
        QFETCH(PointList, path);
        QFETCH(int, changeAt);
        const SelectionRun unchanged =
            runSelection(before, from, path, changeAt, MidGestureViewChange::None);
        const SelectionRun changed = runSelection(before, from, path, changeAt, change);
        // Fails if the change left the view as it was, which would make the comparison prove
        // nothing.
        QVERIFY(changed.viewChanged);
        // The baseline must actually alter the selection. Otherwise equal results would say
        // nothing about the gesture going on.
        QVERIFY(unchanged.area != before);
        // The pointer stands on whole widget pixels: after a zoom about it, the points the path
        // gives land within a pixel.
        if (!nearlyEqual(changed.area, unchanged.area, 1.0 / changed.zoom + 1e-6))
            QCOMPARE(changed.area, unchanged.area); // fails, printing both
        // The holder and the new layer still had the gesture after the view change, and the
        // release ended it.
        QVERIFY(changed.busyAfterChange);
        QVERIFY(changed.layerDragsAfterChange);
        QVERIFY(changed.endedOnRelease);
    }

    // Block gestures on the 6 × 6 grid, with the view changing right after the press, mid-way, or
    // after the last move.
    void blockGestureGoesOnAsOneStep_data()
    {
        QTest::addColumn<MidGestureViewChange>("change");
        QTest::addColumn<CellMap>("before");
        QTest::addColumn<CellPath>("path");
        QTest::addColumn<int>("changeAt");
        addViewChangeRows("3 x 2 block", [](QTestData &row) {
            // From (0, 0) to column 2, row 1: three columns by two rows, cells 1, 2, 7, 8, 13 and
            // 14.
            row << CellMap{} << CellPath{{0, 0}, {1, 1}, {2, 1}} << 1;
        });
        addViewChangeRows("view changed right after the press", [](QTestData &row) {
            row << CellMap{{8, kOthers}} << CellPath{{2, 1}, {0, 0}} << 0;
        });
        addViewChangeRows("off, view changed before the release", [](QTestData &row) {
            // The start cell 1 already holds Sediment, so the gesture clears Sediment, and the
            // change comes after both moves, just before the release.
            row << CellMap{{1, kSediment}, {2, kSediment}, {7, kOthers}, {8, kSediment}}
                << CellPath{{0, 0}, {3, 3}, {2, 1}} << 2;
        });
        addViewChangeRows("back on the starting cell", [](QTestData &row) {
            row << CellMap{{1, kOthers}} << CellPath{{0, 0}, {1, 1}, {0, 0}} << 1;
        });
    }

    void blockGestureGoesOnAsOneStep()
    {
        QFETCH(MidGestureViewChange, change);
        QFETCH(CellMap, before);
        QFETCH(CellPath, path);
        QFETCH(int, changeAt);
        const GridRun unchanged = runGrid(before, path, changeAt, MidGestureViewChange::None);
        const GridRun changed = runGrid(before, path, changeAt, change);
        QVERIFY(changed.viewChanged);
        // The baseline gesture must alter the cells. Otherwise the comparison that follows would
        // hold trivially.
        QVERIFY(unchanged.cells != cellsOf(before));
        QCOMPARE(changed.cells, unchanged.cells);
        // Across the view change the block stayed previewed and its batch open; the release
        // wrote it as one undo step.
        QVERIFY(changed.openAfterChange);
        QVERIFY(changed.closedAfterRelease);
        // Exactly one history entry for the whole gesture, view change included.
        QCOMPARE(changed.steps, 1);
        QCOMPARE(changed.undone, cellsOf(before));
    }

    // A view change only rebuilds the layers, but deleting the canvas takes the layers away for
    // good, so the open gesture must be dropped instead of carried on.
    void aLayerRemovedForGoodEndsItsGesture()
    {
        GridViewRig rig;
        rig.categories.setCellCategories(cellsOf({{1, kOthers}}));
        rig.press(GridViewRig::centre({0, 0}));
        rig.dragTo(GridViewRig::centre({1, 1}));
        // After this zoom the gesture lives in a rebuilt layer, so the deletion below hits that
        // new layer.
        QVERIFY(rig.change(MidGestureViewChange::ZoomInKey));
        QVERIFY(rig.history.isBatchOpen());
        // The canvas and its layer system go: the block is dropped and its batch closes
        // without a step.
        delete rig.canvas;
        // Leaves the rig with no pointer to the deleted canvas.
        rig.canvas = nullptr;
        QVERIFY(!rig.history.isBatchOpen());
        QCOMPARE(rig.categories.cellCategories(), cellsOf({{1, kOthers}}));
        // Index 1 is only the setup's setCellCategories step, so the dropped block added nothing.
        QCOMPARE(rig.history.index(), 1);
    }
};

DUVUVED_TEST(GestureAcrossViewChangeTest)
#include "tst_GestureAcrossViewChange.moc"
