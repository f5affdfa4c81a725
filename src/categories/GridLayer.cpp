/*
 * Connects the grid layer's drawing and mouse input to the shared state. Each new state rebuilds
 * the perspective grid, which exists only when the state has both a frame and a selection; drawing
 * and hit tests use it when present and the rectangular grid otherwise. A press opens a history
 * batch and starts a CellGesture in the shared GridGesture, moves update its preview, and the
 * release writes the result through setCellCategories before closing the batch, so each gesture is
 * one undo step. fillRemainingCells wraps its single write in a batch of its own, and every change
 * asks for a redraw through the callbacks.
 */
#include "GridLayer.h"

#include "GridGeometry.h"
#include "canvas/LayerMouseEvent.h"
#include "canvas/RenderContext.h"
#include "canvas/SurfaceMapping.h"

namespace duvuved {

GridLayer::GridLayer(State state, Callbacks callbacks, std::shared_ptr<GridGesture> gesture,
                     std::shared_ptr<GridLayerPainter> painter)
    : BaseLayer(gesture), m_state(std::move(state)), m_callbacks(std::move(callbacks)),
      m_gesture(std::move(gesture)),
      m_painter(painter ? std::move(painter) : std::make_shared<GridLayerPainter>())
{
    setState(m_state);
}

void GridLayer::setState(State state)
{
    m_state = std::move(state);
    // Cleared first, so a state without a frame or a selection drops the perspective grid of the
    // previous state.
    m_perspective.reset();
    if (m_state.frame && m_state.selection)
        m_perspective = FrameGrid::of(m_state.frame->corners, clampGrid(m_state.grid));
}

void GridLayer::fillRemainingCells()
{
    // Without a selected category there is nothing to fill with, so no batch is opened.
    if (!m_state.selectedCategory)
        return;
    if (m_callbacks.beginBatchUpdate)
        m_callbacks.beginBatchUpdate();
    if (m_callbacks.setCellCategories)
        m_callbacks.setCellCategories(duvuved::fillRemainingCells(
            m_state.cellCategories, m_state.grid, *m_state.selectedCategory));
    if (m_callbacks.endBatchUpdate)
        m_callbacks.endBatchUpdate();
    redraw();
}

std::optional<GridCell> GridLayer::getCellFromCoords(const LayerMouseEvent &event,
                                                     const RenderContext &context) const
{
    if (!m_state.selection)
        return std::nullopt;
    const QPointF point = clientToCanvas(context.canvas, event.clientX, event.clientY,
                                         context.zoomLevel, context.panOffset);
    if (m_perspective)
        return m_perspective->cellAt(point);
    // The grid is clamped here as in setState and draw, so hit tests and drawing always see the
    // same dimensions.
    return cellAt(*m_state.selection, clampGrid(m_state.grid), point);
}

void GridLayer::draw(const RenderContext &context)
{
    // Nothing is drawn when the layer is disabled, there is no selection or painter, or the zoom
    // is zero or negative.
    if (!isEnabled() || !m_state.selection || !context.ctx || context.zoomLevel <= 0)
        return;
    const std::optional<CellGesture> &gesture = m_gesture->cells;
    if (m_perspective) {
        m_painter->perspective().paint(context, *m_perspective, m_state.cellCategories,
                                       gesture ? &*gesture : nullptr);
        return;
    }
    m_painter->paint(context, *m_state.selection, clampGrid(m_state.grid), m_state.cellCategories,
                     gesture ? &*gesture : nullptr);
}

bool GridLayer::onMouseDown(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!capturesMouseEvents() || !m_state.selectedCategory)
        return false;
    const std::optional<GridCell> cell = getCellFromCoords(event, context);
    if (!cell)
        return false;
    // The batch stays open after this call; onMouseUp closes it, or GridGesture::end does if the
    // gesture is ended for good.
    if (m_callbacks.beginBatchUpdate)
        m_callbacks.beginBatchUpdate();
    m_gesture->cells.emplace(*cell, clampGrid(m_state.grid), m_state.cellCategories,
                             *m_state.selectedCategory);
    // The gesture keeps the mouse until it is released, whatever the layer table says meanwhile.
    startDragOperation();
    redraw();
    return true;
}

bool GridLayer::onMouseMove(const LayerMouseEvent &event, const RenderContext &context)
{
    std::optional<CellGesture> &gesture = m_gesture->cells;
    if (!capturesMouseEvents() || !gesture || !m_state.selectedCategory)
        return false;
    const std::optional<GridCell> cell = getCellFromCoords(event, context);
    // Outside the grid the block stays as it was.
    if (!cell)
        return false;
    // Within the same cell the block and its preview stay as they are: nothing to show anew.
    if (*cell == gesture->currentCell())
        return true;
    gesture->moveTo(cell, m_state.cellCategories);
    redraw();
    return true;
}

bool GridLayer::onMouseUp(const LayerMouseEvent &, const RenderContext &)
{
    if (!capturesMouseEvents())
        return false;
    std::optional<CellGesture> &gesture = m_gesture->cells;
    if (gesture) {
        // The result is read before the gesture is reset, and written before the batch closes, so
        // the write lands inside the gesture's one undo step.
        const CellCategories result = gesture->result(m_state.cellCategories);
        gesture.reset();
        if (m_callbacks.setCellCategories)
            m_callbacks.setCellCategories(result);
        if (m_callbacks.endBatchUpdate)
            m_callbacks.endBatchUpdate();
        redraw();
    }
    // The drag ends and true is returned even when no gesture was running.
    endDragOperation();
    return true;
}

void GridLayer::redraw()
{
    if (m_callbacks.requestRedraw)
        m_callbacks.requestRedraw();
}

} // namespace duvuved
