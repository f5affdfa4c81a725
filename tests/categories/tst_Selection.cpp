/*
 * Unit tests for the selection logic on an 800 × 600 surface: which edge or corner a point grabs,
 * resizing, clamping, the mouse reducers and the cursors they return, resize mode names, handle
 * and band geometry, and the SelectionProvider's change signals. The reducers selectionMouseDown,
 * selectionMouseMove and selectionMouseUp each take a SelectionState and return a
 * SelectionEventResult carrying the next state, a handled flag, a Drag signal and an optional
 * cursor name. The gesture helper chains them the way a widget would, passing each returned state
 * into the next call. Each data-driven slot has a `_data` twin that adds its columns and rows,
 * which the slot reads back with QFETCH.
 */
#include "TestRegistry.h"

#include "TestPrinters.h"

#include "categories/SelectionGeometry.h"
#include "categories/SelectionInteraction.h"
#include "categories/SelectionProvider.h"

#include <QSignalSpy>
#include <QTest>

using namespace duvuved;

using OptionalMode = std::optional<ResizeMode>;
using Drag = SelectionEventResult::Drag;

namespace {

// Surface passed to every move and to clampSelection, so the border expectations below come from
// it: the right border is at x 800 and the bottom border at y 600.
const QSizeF kSurface(800, 600);

// Presses at `from`, moves through `path`, releases: the state the layer ends with.
SelectionState gesture(SelectionState state, QPointF from, const QList<QPointF> &path)
{
    SelectionEventResult down = selectionMouseDown(state, from, true);
    state = down.state;
    // Whether moves count as a drag is fixed once, by the press result, and held for the whole
    // path. If the press does not answer Drag::Start, every move runs with dragActive false, and
    // such a move only sets the cursor (see ignoredWhenLockedOrNotReceiving).
    const bool dragActive = down.drag == Drag::Start;
    for (const QPointF &point : path)
        state = selectionMouseMove(state, point, kSurface, true, dragActive).state;
    return selectionMouseUp(state, true).state;
}

// Default state with only the rectangle set; every other flag keeps its default.
SelectionState withArea(const SelectionArea &area)
{
    SelectionState state;
    state.selection = area;
    return state;
}

} // namespace

// Private slots are what Qt Test runs as test functions.
class SelectionTest : public QObject
{
    Q_OBJECT
private slots:
    void edgeDetection_data()
    {
        QTest::addColumn<SelectionArea>("area");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<OptionalMode>("mode");
        // Spans x 100 to 300 and y 100 to 200. Every row lies within 10 units of at least one
        // edge's line, or inside.
        const SelectionArea area{100, 100, 200, 100};
        QTest::newRow("inside") << area << QPointF(200, 150) << OptionalMode();
        // Both distances count: 5 left of the left line and 5 below the top line, so both edges
        // match and the corner wins.
        QTest::newRow("top-left corner")
            << area << QPointF(95, 105) << OptionalMode(ResizeMode::NorthWest);
        QTest::newRow("top-right corner")
            << area << QPointF(305, 92) << OptionalMode(ResizeMode::NorthEast);
        QTest::newRow("bottom-left corner")
            << area << QPointF(109, 209) << OptionalMode(ResizeMode::SouthWest);
        QTest::newRow("bottom-right corner")
            << area << QPointF(300, 200) << OptionalMode(ResizeMode::SouthEast);
        QTest::newRow("left edge") << area << QPointF(91, 150) << OptionalMode(ResizeMode::West);
        // 9.9 past the right line still grabs it, while the next row, at exactly 10, does not, so
        // the limit is strictly below 10.
        QTest::newRow("right edge")
            << area << QPointF(309.9, 150) << OptionalMode(ResizeMode::East);
        QTest::newRow("top edge") << area << QPointF(200, 100) << OptionalMode(ResizeMode::North);
        QTest::newRow("bottom edge")
            << area << QPointF(200, 195) << OptionalMode(ResizeMode::South);
        QTest::newRow("exactly 10 away") << area << QPointF(90, 150) << OptionalMode();
        // Only the distance to each edge's line counts.
        QTest::newRow("w-resize far above")
            << area << QPointF(95, -100) << OptionalMode(ResizeMode::West);
        // 400 beyond the right edge, yet 5 below the bottom line, so only the bottom edge matches.
        QTest::newRow("s-resize far right")
            << area << QPointF(700, 205) << OptionalMode(ResizeMode::South);
        // Narrow rectangles: left wins over right, top over bottom.
        QTest::newRow("nw-resize on a narrow rectangle")
            << SelectionArea{100, 100, 15, 100} << QPointF(107, 100)
            << OptionalMode(ResizeMode::NorthWest);
        // Width 15: x 107 is 7 from the left line and 8 from the right line, both within 10, and
        // the left edge is chosen.
        QTest::newRow("w-resize on a narrow rectangle")
            << SelectionArea{100, 100, 15, 100} << QPointF(107, 150)
            << OptionalMode(ResizeMode::West);
        // Height 12: y 109 is 9 from the top line but only 3 from the bottom one, and top still
        // wins. Precedence, not nearness, decides.
        QTest::newRow("n-resize on a low rectangle")
            << SelectionArea{100, 100, 200, 12} << QPointF(200, 109)
            << OptionalMode(ResizeMode::North);
    }
    void edgeDetection()
    {
        QFETCH(SelectionArea, area);
        QFETCH(QPointF, point);
        QFETCH(OptionalMode, mode);
        QCOMPARE(detectResizeMode(area, point), mode);
    }

    void resizing_data()
    {
        QTest::addColumn<ResizeMode>("mode");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<SelectionArea>("result");
        // From {100, 100, 200, 100}.
        QTest::newRow("e") << ResizeMode::East << QPointF(350, 0)
                           << SelectionArea{100, 100, 250, 100};
        // An edge mode uses only its own coordinate of the pointer, so the x of 0 has no effect:
        // height = 150.5 − 100 = 50.5.
        QTest::newRow("s") << ResizeMode::South << QPointF(0, 150.5)
                           << SelectionArea{100, 100, 200, 50.5};
        // The left edge moves to the pointer and the right edge stays at 300: width = 300 − 50 =
        // 250.
        QTest::newRow("w") << ResizeMode::West << QPointF(50, 0)
                           << SelectionArea{50, 100, 250, 100};
        // The bottom edge stays at 200: height = 200 − 120 = 80.
        QTest::newRow("n") << ResizeMode::North << QPointF(0, 120)
                           << SelectionArea{100, 120, 200, 80};
        QTest::newRow("nw") << ResizeMode::NorthWest << QPointF(90, 80)
                            << SelectionArea{90, 80, 210, 120};
        QTest::newRow("ne") << ResizeMode::NorthEast << QPointF(320, 80)
                            << SelectionArea{100, 80, 220, 120};
        QTest::newRow("sw") << ResizeMode::SouthWest << QPointF(90, 250)
                            << SelectionArea{90, 100, 210, 150};
        QTest::newRow("se") << ResizeMode::SouthEast << QPointF(320, 250)
                            << SelectionArea{100, 100, 220, 150};
        // The right edge pulled left of the left edge: minimum width, left edge stays put.
        QTest::newRow("se past the left edge")
            << ResizeMode::SouthEast << QPointF(40, 250) << SelectionArea{100, 100, 10, 150};
        // The left edge pulled past the right edge travels with the pointer.
        QTest::newRow("w past the right edge")
            << ResizeMode::West << QPointF(500, 0) << SelectionArea{500, 100, 10, 100};
        QTest::newRow("n past the bottom edge")
            << ResizeMode::North << QPointF(0, 400) << SelectionArea{100, 400, 200, 10};
        // 299 is still left of the right edge at 300, but 300 − 299 = 1 falls below the minimum.
        // Width and height therefore become 10, with the near corner at the pointer.
        QTest::newRow("nw past both")
            << ResizeMode::NorthWest << QPointF(299, 199) << SelectionArea{299, 199, 10, 10};
    }
    void resizing()
    {
        QFETCH(ResizeMode, mode);
        QFETCH(QPointF, point);
        QFETCH(SelectionArea, result);
        // Every row starts from the same rectangle, the one noted in resizing_data.
        QCOMPARE(resizeSelection({100, 100, 200, 100}, mode, point), result);
    }

    void clamping_data()
    {
        QTest::addColumn<SelectionArea>("area");
        QTest::addColumn<SelectionArea>("result");
        QTest::newRow("inside") << SelectionArea{10, 20, 30, 40} << SelectionArea{10, 20, 30, 40};
        // Left and top overflow is handled by shifting: −50 becomes 0 and the width of 100 is
        // kept.
        QTest::newRow("past the left border keeps its size")
            << SelectionArea{-50, 20, 100, 40} << SelectionArea{0, 20, 100, 40};
        QTest::newRow("past the top border keeps its size")
            << SelectionArea{10, -5, 30, 40} << SelectionArea{10, 0, 30, 40};
        // Right and bottom overflow is handled by cutting: 750 + 100 = 850 ends 50 past 800, so
        // the width becomes 50.
        QTest::newRow("past the right border is cut")
            << SelectionArea{750, 20, 100, 40} << SelectionArea{750, 20, 50, 40};
        QTest::newRow("past the bottom border is cut")
            << SelectionArea{10, 590, 30, 40} << SelectionArea{10, 590, 30, 10};
        // The x is pulled back to the border and nothing of the width remains.
        QTest::newRow("entirely past the right border")
            << SelectionArea{900, 20, 100, 40} << SelectionArea{800, 20, 0, 40};
        // Clamping does not enforce the resize minimum of 10: 795 + 10 overshoots by 5, which
        // leaves 5.
        QTest::newRow("travelling edge at the border may end below the minimum")
            << SelectionArea{795, 20, 10, 40} << SelectionArea{795, 20, 5, 40};
        // Negative sizes are raised to 0; the position is not touched.
        QTest::newRow("negative size from a bad file")
            << SelectionArea{10, 20, -30, -1} << SelectionArea{10, 20, 0, 0};
    }
    void clamping()
    {
        QFETCH(SelectionArea, area);
        QFETCH(SelectionArea, result);
        QCOMPARE(clampSelection(area, kSurface), result);
    }

    // Moving against the right border shrinks the rectangle for good; against the left border
    // it stops at x = 0 with its width unchanged.
    void movingAgainstTheBorders()
    {
        // Starts at x 600 to 750, with a width of 150.
        SelectionState state = withArea({600, 100, 150, 100});
        // The first move of +50 still fits (650 to 800). The next +50 would reach 850 and is cut
        // to 700 plus 100.
        state = gesture(state, {650, 150}, {{700, 150}, {750, 150}});
        QCOMPARE(*state.selection, (SelectionArea{700, 100, 100, 100}));
        // The width lost at the right border stays lost: moving −150 and then −250 from 700 gives
        // 300, with the width still 100.
        state = gesture(state, {750, 150}, {{600, 150}, {350, 150}});
        QCOMPARE(*state.selection, (SelectionArea{300, 100, 100, 100}));
        // A move of −850 would put x at −550; clamping shifts it to 0 and keeps the width of 100.
        state = gesture(state, {350, 150}, {{-500, 150}});
        QCOMPARE(*state.selection, (SelectionArea{0, 100, 100, 100}));
        // startPos follows the pointer even where the clamp held the rectangle back.
        state = gesture(state, {50, 150}, {{-100, 150}, {-90, 160}});
        // startPos ended at −100 even though the rectangle stopped at 0. The last move of +10, +10
        // is measured from there, so it lifts the rectangle to x 10 and y 110.
        QCOMPARE(*state.selection, (SelectionArea{10, 110, 100, 100}));
    }

    void drawingAndResizingGestures()
    {
        // No rectangle yet: drawn from the press point in any direction, no minimum, and
        // moved back onto the surface with its size kept.
        SelectionState state = gesture({}, {300, 200}, {{250, 190}, {-20, 150}});
        // The pointer at −20 spans x −20 to 300, a width of 320, and y 150 to 200. Clamping shifts
        // it to x 0 and keeps the 320.
        QCOMPARE(*state.selection, (SelectionArea{0, 150, 320, 50}));
        state = gesture({}, {10, 10}, {{13, 12}});
        // A drawn rectangle may be 3 × 2; the minimum of 10 applies only to resizing.
        QCOMPARE(*state.selection, (SelectionArea{10, 10, 3, 2}));

        // A press 5 left of the left edge's line and 200 above starts a resize.
        state = withArea({100, 300, 200, 100});
        const SelectionEventResult down = selectionMouseDown(state, {95, 100}, true);
        QVERIFY(down.handled);
        // A press on an edge sets the resize mode and isSelecting, rather than a move.
        QCOMPARE(down.state.resizeMode, OptionalMode(ResizeMode::West));
        QVERIFY(down.state.isSelecting);
        state = gesture(state, {95, 100}, {{150, 50}});
        // West uses only the pointer's x: left 150 and width 300 − 150 = 150, while y stays 300
        // even though the pointer went to 50.
        QCOMPARE(*state.selection, (SelectionArea{150, 300, 150, 100}));
        // Release ends the resize and clears both the mode and isSelecting.
        QCOMPARE(state.resizeMode, std::nullopt);
        QVERIFY(!state.isSelecting);
    }

    // A press and release without movement outside the rectangle leaves it unchanged.
    void pressReleaseWithoutMove()
    {
        const SelectionArea area{100, 100, 200, 100};
        SelectionState state = withArea(area);
        const SelectionEventResult down = selectionMouseDown(state, {500, 500}, true);
        QVERIFY(down.handled);
        // A press outside the rectangle starts a drag and records startPos, but keeps the old
        // rectangle until something moves.
        QCOMPARE(down.drag, Drag::Start);
        QVERIFY(down.state.isSelecting);
        QCOMPARE(down.state.startPos, QPointF(500, 500));
        QCOMPARE(down.state.selection, std::optional(area));
        const SelectionEventResult up = selectionMouseUp(down.state, true);
        QCOMPARE(up.drag, Drag::End);
        QCOMPARE(up.state.selection, std::optional(area));
        QVERIFY(!up.state.isSelecting && !up.state.isDragging);
        // The first move after such a press would replace it.
        const SelectionEventResult moved =
            selectionMouseMove(down.state, {520, 510}, kSurface, true, true);
        QCOMPARE(moved.state.selection, std::optional(SelectionArea{500, 500, 20, 10}));
    }

    void ignoredWhenLockedOrNotReceiving()
    {
        SelectionState locked = withArea({100, 100, 200, 100});
        locked.isLocked = true;
        QVERIFY(!selectionMouseDown(locked, {150, 150}, true).handled);
        // A refused press also returns the state unchanged.
        QCOMPARE(selectionMouseDown(locked, {150, 150}, true).state, locked);
        // With the receiving flag false, all three reducers refuse the event, whatever the state.
        QVERIFY(!selectionMouseDown(withArea({}), {0, 0}, false).handled);
        QVERIFY(!selectionMouseMove(withArea({}), {0, 0}, kSurface, false, true).handled);
        QVERIFY(!selectionMouseUp(withArea({}), false).handled);
        // Without an active drag a move only sets the cursor.
        const SelectionEventResult hover =
            selectionMouseMove(withArea({100, 100, 200, 100}), {150, 150}, kSurface, true, false);
        // Not handled, and the state is unchanged; only the cursor in the result can differ.
        QVERIFY(!hover.handled);
        QCOMPARE(hover.state, withArea({100, 100, 200, 100}));
    }

    void cursors_data()
    {
        QTest::addColumn<SelectionState>("state");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<std::optional<QString>>("cursor");
        const SelectionState idle = withArea({100, 100, 200, 100});
        SelectionState moving = idle;
        moving.isDragging = true;
        SelectionState locked = idle;
        locked.isLocked = true;
        // The bottom-right corner lies exactly on both lines.
        QTest::newRow("corner") << idle << QPointF(300, 200) << std::optional<QString>("se-resize");
        // 5 above the top line, inside the 10-unit reach.
        QTest::newRow("edge") << idle << QPointF(200, 95) << std::optional<QString>("n-resize");
        QTest::newRow("inside") << idle << QPointF(200, 150) << std::optional<QString>("move");
        QTest::newRow("outside") << idle << QPointF(500, 500)
                                 << std::optional<QString>("crosshair");
        QTest::newRow("no rectangle")
            << SelectionState{} << QPointF(100, 100) << std::optional<QString>("crosshair");
        // While a gesture is under way, the crosshair replaces the resize cursor even on a corner.
        QTest::newRow("during a gesture")
            << moving << QPointF(300, 200) << std::optional<QString>("crosshair");
        // An empty optional means the move leaves the cursor alone.
        QTest::newRow("locked: left as it is")
            << locked << QPointF(200, 150) << std::optional<QString>();
    }
    void cursors()
    {
        QFETCH(SelectionState, state);
        QFETCH(QPointF, point);
        QFETCH(std::optional<QString>, cursor);
        // Moves here are hovers, with dragActive false.
        QCOMPARE(selectionMouseMove(state, point, kSurface, true, false).cursor, cursor);
        // Release answers "default" when locked and "crosshair" otherwise, in every row.
        QCOMPARE(selectionMouseUp(state, true).cursor,
                 std::optional<QString>(state.isLocked ? "default" : "crosshair"));
    }

    void resizeModeNames()
    {
        const QList<std::pair<ResizeMode, QString>> names{
            {ResizeMode::NorthWest, "nw-resize"}, {ResizeMode::NorthEast, "ne-resize"},
            {ResizeMode::SouthWest, "sw-resize"}, {ResizeMode::SouthEast, "se-resize"},
            {ResizeMode::West, "w-resize"},       {ResizeMode::East, "e-resize"},
            {ResizeMode::North, "n-resize"},      {ResizeMode::South, "s-resize"}};
        // Names are checked both ways, so toString and resizeModeFromString must stay inverse to
        // each other.
        for (const auto &[mode, name] : names) {
            QCOMPARE(toString(mode), name);
            QCOMPARE(resizeModeFromString(name), OptionalMode(mode));
        }
        // "move" is a cursor name but not a resize mode, so parsing it yields nothing.
        QCOMPARE(resizeModeFromString(u"move"), std::nullopt);
    }

    // At zoom 2 the handles are 4 canvas units wide (8 screen pixels).
    void handlesAndBands()
    {
        const SelectionArea area{100, 100, 200, 100};
        // The 8-pixel side divided by zoom 2 gives 4 canvas units.
        const QList<QRectF> handles = resizeHandleRects(area, 2);
        QCOMPARE(handles.size(), 8);
        // Handles are centred on their point: the top-left corner at 100 minus half of 4 gives 98.
        QCOMPARE(handles[0], QRectF(98, 98, 4, 4));
        // By index: 3 is the bottom-right corner, 4 the top midpoint and 7 the right midpoint.
        QCOMPARE(handles[3].center(), QPointF(300, 200));
        QCOMPARE(handles[4].center(), QPointF(200, 100));
        QCOMPARE(handles[7].center(), QPointF(300, 150));
        // Full-width bands above (y 0 to 100) and below (200 to 300), then left and right bands
        // only over the rectangle's rows 100 to 200. With the rectangle, they tile the 400 × 300
        // surface without overlapping.
        QCOMPARE(darkeningBands(area, QSizeF(400, 300)),
                 (QList<QRectF>{QRectF(0, 0, 400, 100), QRectF(0, 200, 400, 100),
                                QRectF(0, 100, 100, 100), QRectF(300, 100, 100, 100)}));
    }

    void provider()
    {
        SelectionProvider provider;
        QSignalSpy selectionSpy(&provider, &SelectionProvider::selectionChanged);
        QSignalSpy lockSpy(&provider, &SelectionProvider::isLockedChanged);
        QSignalSpy startSpy(&provider, &SelectionProvider::startPosChanged);
        provider.setSelection(SelectionArea{1, 2, 3, 4});
        // Setting an equal value again emits nothing; the same holds for the lock below.
        provider.setSelection(SelectionArea{1, 2, 3, 4});
        provider.setIsLocked(true);
        provider.setIsLocked(true);
        QCOMPARE(selectionSpy.count(), 1);
        QCOMPARE(lockSpy.count(), 1);
        provider.setStartPos({0, 0});
        // The start position begins at (0, 0), so setting it there is no change.
        QCOMPARE(startSpy.count(), 0);
        provider.setStartPos({1e-13, 0}); // a real move, however small
        QCOMPARE(startSpy.count(), 1);
        provider.setIsDragging(true);
        provider.setIsSelecting(true);
        // These two setters are checked only through their getters.
        QVERIFY(provider.isDragging() && provider.isSelecting());

        // Clearing drops the rectangle and the lock at once, and emits each change signal one more
        // time.
        provider.clearSelection();
        QCOMPARE(provider.selection(), std::nullopt);
        QVERIFY(!provider.isLocked());
        QCOMPARE(selectionSpy.count(), 2);
        QCOMPARE(lockSpy.count(), 2);
    }
};

DUVUVED_TEST(SelectionTest)
#include "tst_Selection.moc"
