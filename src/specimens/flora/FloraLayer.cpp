/*
 * Runs the flora layer. setState rebuilds the outlines only when the specimen list changes. The
 * mouse handler sees each event first, for pending clicks and the open edit, and what it leaves
 * falls through to drawing. A press starts an outline through startDrawing, and moves feed
 * followPointer and the hover. A release or key hands the path to a finish method, which measures
 * it and adds a specimen. draw paints the cached outlines, then the hover, the outline in progress
 * and the edit on top.
 */
#include "FloraLayer.h"

#include "FloraOutlineCache.h"
#include "FloraPainter.h"
#include "canvas/DrawingSurface.h"
#include "canvas/LayerKeyEvent.h"
#include "canvas/LayerMouseEvent.h"
#include "canvas/RenderContext.h"
#include "canvas/SurfaceMapping.h"
#include "specimens/SpecimenLog.h"
#include "specimens/geometry/ShapeArea.h"
#include "specimens/geometry/ShapeBuilders.h"
#include "specimens/geometry/ShapeHitTest.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace duvuved {

namespace {

const QString kFlora = QStringLiteral("flora");

QPointF canvasPoint(const LayerMouseEvent &event, const RenderContext &context)
{
    return clientToCanvas(context.canvas, event.clientX, event.clientY, context.zoomLevel,
                          context.panOffset);
}

} // namespace

// m_mouse is built from the gesture's clicks and edit, which needs m_gesture declared, and so
// initialised, before it; presses it leaves go to startDrawing.
FloraLayer::FloraLayer(State state, Callbacks callbacks, std::shared_ptr<FloraGesture> gesture,
                       std::shared_ptr<FloraOutlineCache> outlineCache)
    : BaseLayer(gesture), m_callbacks(std::move(callbacks)), m_gesture(std::move(gesture)),
      m_outlineCache(outlineCache ? std::move(outlineCache)
                                  : std::make_shared<FloraOutlineCache>()),
      m_mouse(m_gesture->clicks, m_gesture->editing,
              [this](QPointF point) { return startDrawing(point); })
{
    // m_outlines starts empty, so this first call always rebuilds the outlines.
    setState(std::move(state));
}

void FloraLayer::setState(State state)
{
    // The store hands the same shared list until it changes: the outlines stay as they are.
    const bool sameSpecimens = state.specimens.constData() == m_state.specimens.constData() &&
                               state.specimens.size() == m_state.specimens.size() &&
                               !m_outlines.isEmpty();
    const QList<Specimen> before = m_state.specimens;
    m_state = std::move(state);
    if (!sameSpecimens)
        m_outlines =
            FloraOutline::fromSpecimens(m_state.specimens, before, m_outlines, m_crossings);
    // An undo, a redo or a load while an edit is open moves the edit with the shape.
    if (m_gesture->editing.isEditing())
        m_gesture->editing.getCurrentSpecimen(m_state.specimens);
}

bool FloraLayer::canAddSpecimens() const
{
    const std::optional<SpecimenTemplate> &current = m_state.currentSpecimen;
    return current && current->type == kFlora && !current->speciesName.isEmpty() &&
           !current->group.isEmpty() && !current->groupId.isEmpty() &&
           !current->groupColor.isEmpty() && m_state.scaleCalibration.isCalibrated;
}

bool FloraLayer::hasFloraSpecimens() const
{
    for (const Specimen &specimen : m_state.specimens)
        if (specimen.type == SpecimenType::Flora)
            return true;
    return false;
}

bool FloraLayer::capturesMouseEvents() const
{
    return BaseLayer::capturesMouseEvents() ||
           FloraMouseHandler::capturesMouseEvents(hasFloraSpecimens(),
                                                  m_gesture->editing.isEditing());
}

// A polygon press is a click, not a drag: it starts no drag operation, and with zoom passed as 1
// the close distance stays 15 canvas units whatever the view zoom.
bool FloraLayer::startDrawing(QPointF point)
{
    if (!canAddSpecimens())
        return false;
    if (m_state.drawingTool == DrawingTool::Polygon)
        return handlePolygonClick(point, 1.0);
    FloraGesture &gesture = *m_gesture;
    // The other tools start a drag, since followPointer and onMouseUp act on them only while
    // isDragging holds.
    startDragOperation();
    gesture.isDrawing = true;
    gesture.currentPath = {point};
    gesture.previewPath.clear();
    if (m_state.drawingTool == DrawingTool::Circle)
        gesture.circleCenter = point;
    else if (m_state.drawingTool == DrawingTool::Rectangle)
        gesture.rectangleStart = point;
    m_callbacks.requestRedraw();
    return true;
}

// Three cases. A click with no polygon under way starts one. A click within kCloseDistance / zoom
// of the first vertex closes the polygon once it has three vertices; with fewer, the click is
// appended like any other. Otherwise a vertex is appended until kMaxPolygonVertices, after which
// clicks only redraw. At zoom 2 the close radius is 7.5 units, so a fourth click 7 units from a
// triangle's first vertex finishes it.
bool FloraLayer::handlePolygonClick(QPointF point, double zoom)
{
    FloraGesture &gesture = *m_gesture;
    if (!gesture.isDrawing || gesture.currentPath.isEmpty()) {
        gesture.isDrawing = true;
        gesture.currentPath = {point};
        gesture.previewPath.clear();
    } else if (QLineF(point, gesture.currentPath.first()).length() < kCloseDistance / zoom &&
               gesture.currentPath.size() >= 3) {
        finishPolygonDrawing();
    } else if (gesture.currentPath.size() < kMaxPolygonVertices) {
        gesture.currentPath.append(point);
    }
    m_callbacks.requestRedraw();
    return true;
}

// 33 angles in steps of π/16 from 0 to 2π make a closed 32-sided ring; radius 0 gives 33 copies of
// the centre.
QList<QPointF> FloraLayer::createCirclePreview(QPointF centre, double radius)
{
    QList<QPointF> points;
    points.reserve(33);
    for (int i = 0; i <= 32; ++i) {
        const double angle = double(i) / 32.0 * 2.0 * std::numbers::pi;
        points.append(centre + radius * QPointF(std::cos(angle), std::sin(angle)));
    }
    return points;
}

QList<QPointF> FloraLayer::createRectanglePreview(QPointF start, QPointF end)
{
    const double left = std::min(start.x(), end.x());
    const double right = std::max(start.x(), end.x());
    const double top = std::min(start.y(), end.y());
    const double bottom = std::max(start.y(), end.y());
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

void FloraLayer::finishFreehandDrawing()
{
    if (!m_state.currentSpecimen || m_gesture->currentPath.size() < 3)
        return;
    createSpecimen(createFreehandShape(m_gesture->currentPath));
}

// The vertices are copied and the drawing reset before the specimen is made, so a polygon of fewer
// than three vertices is dropped without a trace; without a template it returns first and stays
// drawn.
void FloraLayer::finishPolygonDrawing()
{
    if (!m_state.currentSpecimen)
        return;
    const QList<QPointF> vertices = m_gesture->currentPath;
    resetDrawingState();
    if (vertices.size() >= 3)
        createSpecimen(createPathShape(vertices, ShapeType::Polygon));
}

// A release 3 units from the centre gives radius 3, not above kMinimumSize, and records nothing.
void FloraLayer::finishCircleDrawing(QPointF centre, QPointF end)
{
    const double radius = QLineF(centre, end).length();
    if (m_state.currentSpecimen && radius > kMinimumSize)
        createSpecimen(createCircleShape(centre, radius));
}

// Both sides must pass the minimum, so a 100 by 4 drag makes no rectangle.
void FloraLayer::finishRectangleDrawing(QPointF start, QPointF end)
{
    if (m_state.currentSpecimen && std::abs(end.x() - start.x()) > kMinimumSize &&
        std::abs(end.y() - start.y()) > kMinimumSize)
        createSpecimen(createRectangleShape(start, end));
}

// The area under the calibration comes first, so only a shape that can be measured reaches the
// callbacks; the add is wrapped in begin and end batch calls.
void FloraLayer::createSpecimen(const ShapeCoordinates &shape)
{
    if (!m_state.currentSpecimen)
        return;
    const AreaResult area = calculateShapeArea(shape, m_state.scaleCalibration);
    if (area.error) {
        qCWarning(lcSpecimens).noquote()
            << "Failed to calculate specimen area:" << areaErrorText(*area.error);
        return;
    }
    Specimen specimen = m_state.currentSpecimen->makeSpecimen(shape);
    specimen.type = SpecimenType::Flora;
    specimen.area = area.area;
    m_callbacks.beginBatchUpdate();
    m_callbacks.addSpecimen(specimen);
    m_callbacks.endBatchUpdate();
}

void FloraLayer::resetDrawingState()
{
    m_gesture->resetDrawing();
}

// The negated scale test also turns away a NaN scale.
void FloraLayer::draw(const RenderContext &context)
{
    const double scale = context.screenScale();
    if (!isEnabled() || !context.ctx || context.zoomLevel <= 0 || !(scale > 0))
        return;
    QPainter &painter = *context.ctx;
    const double zoom = context.zoomLevel;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The recorded outlines come from kept pixels; only the hover and the outline being drawn
    // are painted at every frame.
    const bool cached = m_outlineCache->paint(context, m_state.specimens, m_outlines);
    // Canvas points land at panOffset + zoom × point; with pan (10, 20) and zoom 2, canvas (5, 5)
    // paints at (20, 30).
    painter.translate(context.panOffset);
    painter.scale(zoom, zoom);
    // When the cache could not supply the pixels, the outlines are painted directly this frame.
    if (!cached)
        FloraPainter::paintOutlines(painter, m_outlines, scale);
    if (!m_hoveredId.isEmpty())
        for (const FloraOutline &outline : std::as_const(m_outlines))
            if (outline.id == m_hoveredId)
                FloraPainter::paintHovered(painter, outline, scale);
    FloraPainter::paintDrawing(painter, *m_gesture, m_state.drawingTool, scale);
    painter.restore();
    // The open edit over everything, in the view the edit applies itself.
    m_gesture->editing.draw(context, m_state.specimens);
}

bool FloraLayer::onMouseDown(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!capturesMouseEvents())
        return false;
    return m_mouse.onMouseDown(event, context, m_state.specimens);
}

bool FloraLayer::onMouseMove(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!capturesMouseEvents())
        return false;
    if (m_mouse.onMouseMove(event, context)) {
        // A label under a handle being dragged, or over a part being redrawn, is in the way.
        onPointerLeave();
        return true;
    }
    const QPointF point = canvasPoint(event, context);
    const std::optional<Specimen> hit =
        findFloraSpecimenAt(m_state.specimens, point, context.screenScale());
    // While an edit is open, the pointer shape is the edit's.
    if (context.canvas && !m_gesture->editing.isEditing())
        context.canvas->setSurfaceCursor(
            FloraMouseHandler::getCursor(hit.has_value(), canAddSpecimens()));
    const QString hovered = hit ? hit->id : QString();
    const QString previous = std::exchange(m_hoveredId, hovered);
    const bool hoverChanged = hovered != previous;
    // While drawing, every move redraws and counts as handled, whether or not the hover changed.
    if (m_gesture->isDrawing) {
        followPointer(point);
        m_callbacks.requestRedraw();
        return true;
    }
    if (hoverChanged)
        requestHoverRedraw(previous, hovered, context.screenScale());
    return hoverChanged;
}

void FloraLayer::onPointerLeave()
{
    if (!std::exchange(m_hoveredId, QString()).isEmpty())
        m_callbacks.requestRedraw();
}

// Collects the widget area of the old and the new hovered outline. If either is missing from the
// outlines or the cache cannot place it, a full frame is asked at once. A full frame is also asked
// when both ids are empty or no area callback was given.
void FloraLayer::requestHoverRedraw(const QString &from, const QString &to, double scale)
{
    QRegion area;
    for (const QString &id : {from, to}) {
        if (id.isEmpty())
            continue;
        const auto outline = std::find_if(m_outlines.cbegin(), m_outlines.cend(),
                                          [&id](const FloraOutline &o) { return o.id == id; });
        const QRect shown =
            outline == m_outlines.cend()
                ? QRect()
                : m_outlineCache->widgetArea(FloraPainter::hoverArea(*outline, scale));
        if (shown.isEmpty()) {
            m_callbacks.requestRedraw();
            return;
        }
        area += shown;
    }
    if (area.isEmpty() || !m_callbacks.requestRedrawArea)
        m_callbacks.requestRedraw();
    else
        m_callbacks.requestRedrawArea(area);
}

// A freehand sample is kept only more than 1 unit from the last one, so a 0.6-unit move adds
// nothing. The polygon's rubber band follows the pointer without any drag. Circle and rectangle
// previews are rebuilt from their start point on each move during a drag.
void FloraLayer::followPointer(QPointF point)
{
    FloraGesture &gesture = *m_gesture;
    switch (m_state.drawingTool) {
    case DrawingTool::Freehand:
        if (isDragging() && !gesture.currentPath.isEmpty() &&
            QLineF(gesture.currentPath.last(), point).length() > 1.0)
            gesture.currentPath.append(point);
        break;
    case DrawingTool::Polygon:
        if (!gesture.currentPath.isEmpty())
            gesture.previewPath = {gesture.currentPath.last(), point};
        break;
    case DrawingTool::Circle:
        if (isDragging() && gesture.circleCenter)
            gesture.previewPath = createCirclePreview(
                *gesture.circleCenter, QLineF(*gesture.circleCenter, point).length());
        break;
    case DrawingTool::Rectangle:
        if (isDragging() && gesture.rectangleStart)
            gesture.previewPath = createRectanglePreview(*gesture.rectangleStart, point);
        break;
    }
}

bool FloraLayer::onMouseUp(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!capturesMouseEvents())
        return false;
    if (m_mouse.onMouseUp(event, context))
        return true;
    const QPointF point = canvasPoint(event, context);
    FloraGesture &gesture = *m_gesture;
    // Only a drawing with a drag in progress finishes here; a polygon begun by startDrawing opens
    // no drag, so its releases leave it in progress.
    if (!gesture.isDrawing || !isDragging())
        return false;
    switch (m_state.drawingTool) {
    case DrawingTool::Freehand:
        if (gesture.currentPath.size() > 2)
            finishFreehandDrawing();
        break;
    case DrawingTool::Circle:
        if (gesture.circleCenter)
            finishCircleDrawing(*gesture.circleCenter, point);
        break;
    case DrawingTool::Rectangle:
        if (gesture.rectangleStart)
            finishRectangleDrawing(*gesture.rectangleStart, point);
        break;
    case DrawingTool::Polygon:
        break;
    }
    // Every release that reaches here ends idle, so a circle or rectangle too small to record
    // leaves no preview behind.
    resetDrawingState();
    m_callbacks.requestRedraw();
    return true;
}

// The mouse handler gets keys first, for the open edit; after it, only a polygon in progress
// reacts.
bool FloraLayer::onKeyDown(const LayerKeyEvent &event)
{
    if (!isEnabled())
        return false;
    if (m_mouse.onKeyDown(event))
        return true;
    if (m_state.drawingTool != DrawingTool::Polygon || !m_gesture->isDrawing)
        return false;
    if (event.key == QLatin1String("Escape")) {
        resetDrawingState();
        m_callbacks.requestRedraw();
        return true;
    }
    // With fewer than three vertices, Enter and space are not handled and the vertices stay.
    if ((event.key == QLatin1String("Enter") || event.key == QLatin1String(" ")) &&
        m_gesture->currentPath.size() >= 3) {
        finishPolygonDrawing();
        m_callbacks.requestRedraw();
        return true;
    }
    return false;
}

} // namespace duvuved
