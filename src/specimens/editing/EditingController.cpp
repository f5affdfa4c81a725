/*
 * Runs the open edit as a state machine: pointer and key events, placed in canvas space, move it
 * between the modes none, move, resize, segment select and segment redraw. A press on a handle
 * either starts a drag or inserts or deletes a vertex at once. Each move builds a preview through
 * DragPreview from the drag base in m_originalCoordinates, and the release commits that preview.
 * Every change goes through commit, which updates the edited copy and then calls the store
 * callbacks inside a batch. getCurrentSpecimen keeps the edited copy in step with the store's
 * list, and draw hands one frame to EditingPainter.
 */
#include "EditingController.h"

#include "DragPreview.h"
#include "EditCursor.h"
#include "SoundShape.h"
#include "canvas/DrawingSurface.h"
#include "canvas/LayerKeyEvent.h"
#include "canvas/LayerMouseEvent.h"
#include "canvas/RenderContext.h"
#include "canvas/SurfaceMapping.h"
#include "specimens/geometry/FreehandSegment.h"
#include "specimens/geometry/ShapeEditing.h"
#include "specimens/geometry/ShapeHitTest.h"
#include "specimens/geometry/ShapePath.h"

#include <QLineF>

#include <cmath>

namespace duvuved {

namespace {

bool isFinite(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isPathShape(std::optional<ShapeType> type)
{
    return type == ShapeType::Polygon || type == ShapeType::Freehand;
}

} // namespace

EditingController::EditingController(Callbacks callbacks, EditingOptions options)
    : m_callbacks(std::move(callbacks)), m_options(options)
{
}

bool EditingController::startEditing(const Specimen &specimen)
{
    const ShapeCoordinates *shape = specimen.shape();
    if (!shape || !shape->type())
        return false;
    // The shape at opening is the first drag base, which Escape writes back unless a later base
    // replaces it.
    m_editingSpecimen = specimen;
    m_originalCoordinates = *shape;
    redraw();
    return true;
}

void EditingController::stopEditing()
{
    reset();
    redraw();
}

void EditingController::reset()
{
    // leaveSegmentMode also clears the mode and the dragging flag, so reset does not repeat those
    // steps.
    leaveSegmentMode();
    m_editingSpecimen.reset();
    m_resizeHandle.reset();
    m_startPos.reset();
    m_originalCoordinates.reset();
    m_previewCoordinates.reset();
    m_activeVertexIndex.reset();
    m_currentMousePos.reset();
    m_paths.clear();
    m_painter.release();
}

std::optional<Specimen> EditingController::getCurrentSpecimen(const QList<Specimen> &specimens)
{
    if (!m_editingSpecimen)
        return std::nullopt;
    for (const Specimen &stored : specimens) {
        if (stored.id != m_editingSpecimen->id)
            continue;
        // Only a change in coordinates counts here; another field changing keeps the preview and
        // the drag base.
        if (stored.coordinates != m_editingSpecimen->coordinates) {
            m_editingSpecimen = stored;
            m_previewCoordinates.reset();
            if (const ShapeCoordinates *shape = stored.shape())
                m_originalCoordinates = *shape;
            redraw();
        }
        return stored;
    }
    return std::nullopt;
}

QList<EditHandle> EditingController::getHandles(double screenScale,
                                                const QList<Specimen> *specimens)
{
    // No handles are offered while a segment is redrawn, so a press then starts a stroke instead
    // of grabbing a handle.
    if (!m_editingSpecimen || m_editMode == EditMode::SegmentRedraw)
        return {};
    std::optional<Specimen> specimen =
        specimens ? getCurrentSpecimen(*specimens) : m_editingSpecimen;
    if (!specimen)
        return {};
    const ShapeCoordinates *shape =
        m_previewCoordinates ? &*m_previewCoordinates : specimen->shape();
    if (!shape)
        return {};
    // Outlines take their vertices from the memo, which already knows a preview's path without
    // parsing it.
    if (isPathShape(shape->type()) && shape->hasPath())
        return getEditHandles(*shape, m_paths.vertices(shape->path), screenScale, m_options);
    return getEditHandles(*shape, screenScale, m_options);
}

const ShapeCoordinates *EditingController::editedShape() const
{
    return m_editingSpecimen ? m_editingSpecimen->shape() : nullptr;
}

std::optional<ShapeType> EditingController::editedType() const
{
    const ShapeCoordinates *shape = editedShape();
    return shape ? shape->type() : std::nullopt;
}

void EditingController::redraw() const
{
    if (m_callbacks.requestRedraw)
        m_callbacks.requestRedraw();
}

void EditingController::commit(const ShapeCoordinates &shape)
{
    // A shape that fails isSoundShape is dropped without a word, and the edited copy stays as it
    // was.
    if (!m_editingSpecimen || !isSoundShape(shape))
        return;
    const QString id = m_editingSpecimen->id;
    m_editingSpecimen->coordinates = shape;
    // Each callback is optional; when both batch calls are set, the update runs between them as
    // one step.
    if (m_callbacks.beginBatchUpdate)
        m_callbacks.beginBatchUpdate();
    if (m_callbacks.updateSpecimen)
        m_callbacks.updateSpecimen(id, shape);
    if (m_callbacks.endBatchUpdate)
        m_callbacks.endBatchUpdate();
}

bool EditingController::onMouseDown(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!isEditing())
        return false;
    const QPointF point = clientToCanvas(context.canvas, event.clientX, event.clientY,
                                         context.zoomLevel, context.panOffset);
    // A pointer the view cannot place changes nothing.
    if (!isFinite(point) || !editedShape())
        return true;
    // Holding Alt or Ctrl marks a segment gesture rather than a plain press.
    const bool segmentKey = event.altKey || event.ctrlKey;
    // Once a run is chosen, a plain press starts the replacement stroke at this point.
    if (m_editMode == EditMode::SegmentRedraw && m_segmentSelection && !segmentKey) {
        m_segmentRedrawPath = QList<QPointF>{point};
        m_isDragging = true;
        redraw();
        return true;
    }
    // Handles are checked before the segment gesture and the inside test, so a press on a handle
    // takes them over.
    if (const auto handle = findHandleAt(getHandles(context.screenScale()), point))
        return pressHandle(*handle, point, event.shiftKey);
    if (segmentKey && editedType() == ShapeType::Freehand) {
        // A new selection replaces the one made before.
        m_segmentSelection.reset();
        m_segmentRedrawPath.reset();
        m_editMode = EditMode::SegmentSelect;
        m_isSelectingSegment = true;
        m_selectionStart = point;
        m_selectionEnd = point;
        m_isDragging = true;
        redraw();
        return true;
    }
    // A press inside the shape but off the handles only clears the active vertex and returns
    // false, so the layer still receives it.
    if (!isPointInShape(*editedShape(), point)) {
        stopEditing();
        return false;
    }
    m_activeVertexIndex.reset();
    redraw();
    return false;
}

bool EditingController::pressHandle(const EditHandle &handle, QPointF point, bool shift)
{
    // This is a copy, because commit overwrites the edited specimen that editedShape points into.
    const ShapeCoordinates shape = *editedShape();
    const std::optional<ShapeType> type = shape.type();
    // Shift on a vertex of a polygon or freehand outline deletes it at once; even a failed delete
    // uses up the press.
    if (shift && handle.type == HandleType::Vertex && isPathShape(type) && handle.vertexIndex) {
        const ShapeEditResult result = deleteVertex(shape, *handle.vertexIndex);
        if (result.success) {
            commit(*result.coordinates);
            m_activeVertexIndex.reset();
            redraw();
        }
        return true;
    }
    // Edge handles insert a vertex at the pressed point only on polygons.
    if (handle.type == HandleType::Edge && type == ShapeType::Polygon && handle.vertexIndex) {
        const ShapeEditResult result = insertVertex(shape, *handle.vertexIndex, point);
        if (result.success) {
            commit(*result.coordinates);
            redraw();
        }
        return true;
    }
    // Every other handle starts a drag: the centre handle moves the shape and any other handle
    // resizes it. The current shape becomes the drag base, so each preview is computed from where
    // the shape stood at the press.
    m_editMode = handle.type == HandleType::Center ? EditMode::Move : EditMode::Resize;
    m_resizeHandle = handle.type;
    m_startPos = point;
    m_isDragging = true;
    m_activeVertexIndex = handle.vertexIndex;
    m_originalCoordinates = shape;
    redraw();
    return true;
}

bool EditingController::onMouseMove(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!isEditing())
        return false;
    const QPointF point = clientToCanvas(context.canvas, event.clientX, event.clientY,
                                         context.zoomLevel, context.panOffset);
    if (!isFinite(point) || !editedShape())
        return true;
    // The hover cursor is set only between drags: a handle's cursor first, then the move cursor
    // inside the shape, else the arrow.
    if (!m_isDragging && context.canvas) {
        Qt::CursorShape cursor = Qt::ArrowCursor;
        if (const auto handle = findHandleAt(getHandles(context.screenScale()), point))
            cursor = cursorShape(handle->cursor);
        else if (isPointInShape(*editedShape(), point))
            cursor = cursorShape(HandleCursor::Move);
        context.canvas->setSurfaceCursor(cursor);
    }
    if (m_editMode == EditMode::SegmentSelect && m_isSelectingSegment) {
        m_selectionEnd = point;
        redraw();
        return true;
    }
    if (m_editMode == EditMode::SegmentRedraw) {
        m_currentMousePos = point;
        // Points within kRedrawSpacing of the last one are skipped. For example, with the last
        // point at (0,0), a move to (1,1) is 1.41 away and is dropped, while (2,2) is 2.83 away
        // and is added.
        if (m_isDragging && m_segmentRedrawPath && !m_segmentRedrawPath->isEmpty() &&
            QLineF(m_segmentRedrawPath->last(), point).length() > kRedrawSpacing)
            m_segmentRedrawPath->append(point);
        redraw();
        return true;
    }
    // A handle drag needs both the press point and the base; segment modes never reach this line
    // because their branches return first.
    if (m_isDragging && m_startPos && m_originalCoordinates) {
        dragHandle(point);
        return true;
    }
    return false;
}

void EditingController::dragHandle(QPointF point)
{
    // A new DragPreview on every move costs little, since it holds only references to the memo and
    // the options.
    DragPreview preview(m_paths, m_options);
    std::optional<ShapeCoordinates> shape =
        preview.shapeAt(m_editMode, m_resizeHandle.value_or(HandleType::Center),
                        m_activeVertexIndex, *m_originalCoordinates, *m_startPos, point);
    // A failed step (below the minimum size) keeps the last good preview.
    if (shape) {
        m_previewCoordinates = std::move(shape);
        redraw();
    }
}

bool EditingController::onMouseUp(const LayerMouseEvent &, const RenderContext &context)
{
    if (!isEditing())
        return false;
    if (m_editMode == EditMode::SegmentSelect && m_isSelectingSegment) {
        finishSegmentSelection();
        redraw();
        return true;
    }
    if (m_editMode == EditMode::SegmentRedraw && m_isDragging && m_segmentRedrawPath &&
        !m_segmentRedrawPath->isEmpty()) {
        // The replacement waits for Enter.
        m_isDragging = false;
        redraw();
        return true;
    }
    // A release with no drag in progress is not used.
    if (!m_isDragging)
        return false;
    if (m_previewCoordinates) {
        // The preview is taken out before commit, so the next draw shows the stored shape; a drag
        // that never made a preview commits nothing.
        const ShapeCoordinates preview = *std::exchange(m_previewCoordinates, std::nullopt);
        commit(preview);
    }
    m_editMode = EditMode::None;
    m_isDragging = false;
    m_resizeHandle.reset();
    m_startPos.reset();
    m_activeVertexIndex.reset();
    if (context.canvas)
        context.canvas->setSurfaceCursor(Qt::ArrowCursor);
    redraw();
    return true;
}

void EditingController::finishSegmentSelection()
{
    const ShapeCoordinates *shape = editedShape();
    std::optional<VertexRun> run;
    QList<QPointF> vertices;
    if (shape && shape->type() == ShapeType::Freehand && shape->hasPath() && m_selectionStart &&
        m_selectionEnd) {
        // The vertices are parsed once here and kept in the selection as its originalPath.
        vertices = parsePath(shape->path);
        run = findSegmentInRect(vertices, *m_selectionStart, *m_selectionEnd);
    }
    if (run) {
        m_segmentSelection = SegmentSelection{run->start, run->end, vertices};
        m_editMode = EditMode::SegmentRedraw;
        // The run waits with an empty stroke until the next plain press starts one.
        m_segmentRedrawPath = QList<QPointF>{};
    } else {
        // When there is no freehand path or no run inside the rectangle, the controller drops back
        // to no mode.
        m_editMode = EditMode::None;
    }
    m_isSelectingSegment = false;
    m_selectionStart.reset();
    m_selectionEnd.reset();
    m_isDragging = false;
}

void EditingController::leaveSegmentMode()
{
    m_editMode = EditMode::None;
    m_segmentSelection.reset();
    m_segmentRedrawPath.reset();
    m_isSelectingSegment = false;
    m_selectionStart.reset();
    m_selectionEnd.reset();
    m_isDragging = false;
}

bool EditingController::applyReplacement()
{
    const ShapeCoordinates *shape = editedShape();
    if (!shape || !m_segmentSelection || !m_segmentRedrawPath || m_segmentRedrawPath->isEmpty())
        return false;
    const ShapeEditResult result = replaceFreehandSegment(
        *shape, m_segmentSelection->startIndex, m_segmentSelection->endIndex, *m_segmentRedrawPath);
    if (!result.success || !result.coordinates)
        return false;
    commit(*result.coordinates);
    // The replaced outline becomes the drag base, so a later Escape writes back the outline as it
    // is after the replacement.
    m_originalCoordinates = *result.coordinates;
    return true;
}

bool EditingController::onKeyDown(const LayerKeyEvent &event)
{
    if (!isEditing())
        return false;
    if (event.key == QLatin1String("Escape")) {
        // Escape first leaves any segment mode, then commits the drag base, then closes the edit.
        if (m_editMode == EditMode::SegmentSelect || m_editMode == EditMode::SegmentRedraw)
            leaveSegmentMode();
        if (m_originalCoordinates) {
            commit(*m_originalCoordinates);
            redraw();
        }
        stopEditing();
        return true;
    }
    if (event.key != QLatin1String("Enter"))
        return false;
    // Enter with a pending stroke applies it and keeps the edit open; whether or not
    // applyReplacement succeeds, the segment mode ends.
    if (m_editMode == EditMode::SegmentRedraw && m_segmentSelection && m_segmentRedrawPath &&
        !m_segmentRedrawPath->isEmpty()) {
        applyReplacement();
        leaveSegmentMode();
        redraw();
        return true;
    }
    // Otherwise Enter commits the edited shape as it stands and ends the edit.
    if (const ShapeCoordinates *shape = editedShape())
        commit(ShapeCoordinates(*shape));
    stopEditing();
    return true;
}

void EditingController::draw(const RenderContext &context, const QList<Specimen> &specimens)
{
    // The negated comparison rejects a NaN scale as well as zero and negative ones.
    if (!isEditing() || !context.ctx || !(context.screenScale() > 0))
        return;
    // Reading the stored list first picks up an undo or redo before the handles are built from it.
    const std::optional<Specimen> stored = getCurrentSpecimen(specimens);
    if (!stored || !stored->shape())
        return;
    const QList<EditHandle> handles = getHandles(context.screenScale(), &specimens);
    const ShapeCoordinates shape = m_previewCoordinates ? *m_previewCoordinates : *stored->shape();
    const bool pathShape = isPathShape(shape.type()) && shape.hasPath();
    const QList<QPointF> vertices = pathShape ? m_paths.vertices(shape.path) : QList<QPointF>{};
    // While one vertex is dragged, the rest of the outline stays as the drag base shows it;
    // while the whole outline is dragged, it is the drag base moved.
    const bool vertexDrag = pathShape && m_isDragging && m_resizeHandle == HandleType::Vertex &&
                            m_activeVertexIndex && m_originalCoordinates;
    const bool outlineDrag = pathShape && m_isDragging && m_editMode == EditMode::Move &&
                             m_originalCoordinates && m_originalCoordinates->hasPath();
    // The painter gets the base path for both vertex and outline drags. For an outline drag it
    // also gets the offset of the preview's reference point from the base's: a base at (10,10)
    // with a preview at (15,12) gives (5,2).
    const EditingPainter::Frame frame{
        shape,
        vertices,
        handles,
        m_activeVertexIndex,
        vertexDrag ? m_activeVertexIndex : std::nullopt,
        vertexDrag || outlineDrag ? m_originalCoordinates->path : shape.path,
        outlineDrag
            ? QPointF(shape.x - m_originalCoordinates->x, shape.y - m_originalCoordinates->y)
            : QPointF()};
    m_painter.paint(context, *this, frame);
}

} // namespace duvuved
