#pragma once

#include "Category.h"
#include "CellCategories.h"
#include "CellGesture.h"
#include "GridCell.h"
#include "GridDimensions.h"
#include "GridGesture.h"
#include "GridLayerPainter.h"
#include "FrameGrid.h"
#include "QuadratFrame.h"
#include "SelectionArea.h"
#include "canvas/BaseLayer.h"

#include <functional>
#include <memory>
#include <optional>

namespace duvuved {

// The grid over the locked selection and the categorisation of its cells: yellow lines, each
// cell filled with its category's colour and numbered, and click-and-drag gestures that give
// a block of cells the selected category ("on") or take it away ("off"), previewed while the
// button is held and written once on release, so each gesture is one undo step. The gesture
// lives in the GridGesture the layer is given, and goes on in the next layer given the same;
// so do the pixels kept for the view, in the GridLayerPainter it is given. Over a quadrat
// fitted to the frame's corners the grid is laid in perspective (FrameGrid) and works
// the same way.
class GridLayer : public BaseLayer
{
public:
    struct State
    {
        std::optional<SelectionArea> selection;
        GridDimensions grid;
        CellCategories cellCategories;
        std::optional<Category> selectedCategory;
        // The frame's corners when the quadrat is fitted to them.
        std::optional<QuadratFrame> frame;
    };
    struct Callbacks
    {
        std::function<void(const CellCategories &)> setCellCategories;
        std::function<void()> beginBatchUpdate;
        std::function<void()> endBatchUpdate;
        std::function<void()> requestRedraw;
    };

    // `gesture` holds the gesture in progress, if any, which the layer carries on; never null.
    // `painter` is the one of the layer this one replaces, if any.
    GridLayer(State state, Callbacks callbacks, std::shared_ptr<GridGesture> gesture,
              std::shared_ptr<GridLayerPainter> painter = nullptr);

    void setState(State state);
    const State &state() const { return m_state; }

    // Gives the selected category to every cell without one, as one undo step.
    void fillRemainingCells();
    // The cell under a mouse position; none outside the grid or without a selection.
    std::optional<GridCell> getCellFromCoords(const LayerMouseEvent &event,
                                              const RenderContext &context) const;

    void draw(const RenderContext &context) override;
    bool onMouseDown(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseMove(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseUp(const LayerMouseEvent &event, const RenderContext &context) override;

    bool isCellSelecting() const { return m_gesture->cells.has_value(); }
    // The gesture in progress, if any: its start and current cells, mode and preview.
    const std::optional<CellGesture> &gesture() const { return m_gesture->cells; }
    const GridLayerPainter &painter() const { return *m_painter; }
    // The grid in perspective; none over a rectangle alone.
    const std::optional<FrameGrid> &perspective() const { return m_perspective; }

private:
    void redraw();

    State m_state;
    std::optional<FrameGrid> m_perspective;
    Callbacks m_callbacks;
    std::shared_ptr<GridGesture> m_gesture;
    std::shared_ptr<GridLayerPainter> m_painter;
};

} // namespace duvuved
