/*
 * Routes the flora layer's pointer and key events. The open edit is offered each press, release,
 * move and key first. A press it does not take is recorded by the click detection, hit-tested
 * against the specimens, and otherwise handed to the drawing callback. A release it does not take
 * ends the click.
 */
#include "FloraMouseHandler.h"

#include "ClickDetection.h"
#include "canvas/LayerMouseEvent.h"
#include "canvas/RenderContext.h"
#include "canvas/SurfaceMapping.h"
#include "specimens/editing/EditingController.h"
#include "specimens/geometry/ShapeHitTest.h"

namespace duvuved {

namespace {

// Client coordinates become canvas coordinates through the context's zoom and pan, so hit tests
// and clicks compare against specimen shapes.
QPointF pointerOnCanvas(const LayerMouseEvent &event, const RenderContext &context)
{
    return clientToCanvas(context.canvas, event.clientX, event.clientY, context.zoomLevel,
                          context.panOffset);
}

} // namespace

FloraMouseHandler::FloraMouseHandler(ClickDetection &clicks, EditingController &editing,
                                     std::function<bool(QPointF)> startDrawing)
    : m_clicks(clicks), m_editing(editing), m_startDrawing(std::move(startDrawing))
{
}

bool FloraMouseHandler::onMouseDown(const LayerMouseEvent &event, const RenderContext &context,
                                    const QList<Specimen> &specimens)
{
    // A press the edit uses records no click and starts no drawing.
    if (m_editing.onMouseDown(event, context))
        return true;
    const QPointF point = pointerOnCanvas(event, context);
    // The press is recorded before the hit test, whether or not a specimen is hit, so the matching
    // release can close the click.
    m_clicks.onMouseDown(point);
    if (const std::optional<Specimen> hit =
            findFloraSpecimenAt(specimens, point, context.screenScale())) {
        m_clicks.handleClick(*hit);
        return true;
    }
    // A press on empty canvas during an edit is left unused, so no drawing starts over the open
    // edit.
    if (m_editing.isEditing())
        return false;
    return m_startDrawing(point);
}

bool FloraMouseHandler::onMouseMove(const LayerMouseEvent &event, const RenderContext &context)
{
    return m_editing.onMouseMove(event, context);
}

bool FloraMouseHandler::onMouseUp(const LayerMouseEvent &event, const RenderContext &context)
{
    if (m_editing.onMouseUp(event, context))
        return true;
    // The release point goes through the same conversion as the press, and the release is still
    // reported as unused.
    m_clicks.onMouseUp(pointerOnCanvas(event, context));
    return false;
}

bool FloraMouseHandler::onKeyDown(const LayerKeyEvent &event)
{
    return m_editing.onKeyDown(event);
}

// A specimen under the pointer wins even when adding is allowed.
Qt::CursorShape FloraMouseHandler::getCursor(bool overSpecimen, bool canAddSpecimens)
{
    if (overSpecimen)
        return Qt::PointingHandCursor;
    return canAddSpecimens ? Qt::CrossCursor : Qt::ArrowCursor;
}

} // namespace duvuved
