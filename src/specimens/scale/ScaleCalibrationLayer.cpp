/*
 * Draws the calibration reference line and the segment being dragged, and turns mouse and key
 * events into changes of that segment and calls to the callbacks. A press starts a segment in the
 * gesture, and moves stretch its end. A release drops the segment and, when it is long enough,
 * passes its ends on through addScalePoint. The stored line itself changes only through setState.
 * The gesture object is shared with whoever built the layer, so a segment can outlive one layer
 * instance.
 */
#include "ScaleCalibrationLayer.h"

#include "canvas/DrawingSurface.h"
#include "canvas/LayerKeyEvent.h"
#include "canvas/LayerMouseEvent.h"
#include "canvas/RenderContext.h"
#include "canvas/SurfaceMapping.h"

#include <QLineF>
#include <QPainter>

namespace duvuved {

namespace {

// kFirst marks the first point and kLast the last point, both on the stored line and at the two
// ends of the dragged segment.
const QColor kLine(0xff, 0x6b, 0x00);
const QColor kSegment(0xff, 0xaa, 0x00);
const QColor kFirst(0x00, 0xff, 0x00);
const QColor kLast(0xff, 0x00, 0x00);

// Sizes are logical pixels on the screen, divided by `scale`, the view's widget pixels per
// canvas unit.
void drawDot(QPainter &painter, QPointF at, const QColor &fill, double scale)
{
    painter.setPen(QPen(Qt::black, 1.0 / scale));
    painter.setBrush(fill);
    painter.drawEllipse(at, 4.0 / scale, 4.0 / scale);
}

// Event positions are client coordinates; the view's zoom and pan map them into the canvas space
// that the gesture and the stored line use.
QPointF canvasPoint(const LayerMouseEvent &event, const RenderContext &context)
{
    return clientToCanvas(context.canvas, event.clientX, event.clientY, context.zoomLevel,
                          context.panOffset);
}

} // namespace

ScaleCalibrationLayer::ScaleCalibrationLayer(State state, Callbacks callbacks,
                                             std::shared_ptr<ScaleLineGesture> gesture)
    : BaseLayer(gesture), m_state(std::move(state)), m_callbacks(std::move(callbacks)),
      m_gesture(std::move(gesture))
{
}

void ScaleCalibrationLayer::draw(const RenderContext &context)
{
    const double scale = context.screenScale();
    // The !(scale > 0) form also rejects a NaN scale, which every size below is divided by.
    if (!isEnabled() || !context.ctx || context.zoomLevel <= 0 || !(scale > 0))
        return;
    const QList<QPointF> &points = m_state.scaleLinePoints;
    // With fewer than two stored points and no segment there is nothing to draw; a single stored
    // point is not drawn on its own.
    if (points.size() < 2 && !m_gesture->hasSegment())
        return;
    QPainter &painter = *context.ctx;
    const double zoom = context.zoomLevel;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating by the pan and then scaling by zoom lets the points be drawn in canvas units.
    // Each pen width and dot radius is therefore divided by scale so that it keeps a fixed size on
    // screen.
    painter.translate(context.panOffset);
    painter.scale(zoom, zoom);

    if (points.size() >= 2) {
        painter.setPen(QPen(kLine, 3.0 / scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points.constData(), int(points.size()));
        for (qsizetype i = 0; i < points.size(); ++i) {
            // Middle points get the line colour, so only the two ends stand out; with exactly two
            // points, index 0 is first and index 1 is last.
            const QColor &fill = i == 0 ? kFirst : i == points.size() - 1 ? kLast : kLine;
            drawDot(painter, points.at(i), fill, scale);
        }
    }
    if (m_gesture->hasSegment()) {
        const QPointF start = *m_gesture->segmentStart;
        // A segment without an end is drawn as a point at its start.
        const QPointF end = m_gesture->segmentEnd.value_or(start);
        // Dashes and gaps of 5 screen pixels; Qt measures them in pen widths.
        QPen dashed(kSegment, 3.0 / scale, Qt::CustomDashLine, Qt::RoundCap);
        // With a pen 3/scale wide, 5/3 pen widths come to 5/scale canvas units, which is 5 screen
        // pixels.
        const double unit = 5.0 / 3.0;
        dashed.setDashPattern({unit, unit});
        painter.setPen(dashed);
        painter.drawLine(start, end);
        drawDot(painter, start, kFirst, scale);
        drawDot(painter, end, kLast, scale);
    }
    painter.restore();
}

bool ScaleCalibrationLayer::onMouseDown(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!capturesMouseEvents() || !m_state.isDrawingScale)
        return false;
    const QPointF point = canvasPoint(event, context);
    // Both ends start at the press point, so the segment has zero length until the pointer moves.
    startDragOperation();
    m_gesture->segmentStart = point;
    m_gesture->segmentEnd = point;
    m_callbacks.requestRedraw();
    return true;
}

bool ScaleCalibrationLayer::onMouseMove(const LayerMouseEvent &event, const RenderContext &context)
{
    if (!capturesMouseEvents())
        return false;
    // The cursor is a closed hand while a segment exists, a cross while drawing is on, and an
    // arrow otherwise; without a canvas only the cursor change is skipped.
    const bool dragging = m_gesture->hasSegment();
    if (context.canvas)
        context.canvas->setSurfaceCursor(dragging                 ? Qt::ClosedHandCursor
                                         : m_state.isDrawingScale ? Qt::CrossCursor
                                                                  : Qt::ArrowCursor);
    // Moves without a segment are not consumed, so they stay available to other handlers.
    if (!dragging)
        return false;
    m_gesture->segmentEnd = canvasPoint(event, context);
    m_callbacks.requestRedraw();
    return true;
}

bool ScaleCalibrationLayer::onMouseUp(const LayerMouseEvent &, const RenderContext &)
{
    if (!capturesMouseEvents() || !m_gesture->hasSegment())
        return false;
    // The segment ends where the pointer last moved: a release that arrives as the pointer
    // leaves the surface carries no position worth taking.
    const QPointF start = *m_gesture->segmentStart;
    const QPointF end = m_gesture->segmentEnd.value_or(start);
    // The segment is dropped before the callbacks run, so anything they set off sees no segment in
    // progress.
    m_gesture->dropSegment();
    // The length must exceed kMinimumSegment: a drag of exactly 5 canvas units, such as 3 across
    // and 4 down, adds nothing.
    if (QLineF(start, end).length() > kMinimumSegment) {
        // The start is added only when the stored line is empty, judged by the state from the last
        // setState; after that, only ends are appended.
        if (m_state.scaleLinePoints.isEmpty())
            m_callbacks.addScalePoint(start);
        m_callbacks.addScalePoint(end);
    }
    // The release is consumed and a redraw requested even for a short segment, so the dashed
    // segment disappears from the screen.
    m_callbacks.requestRedraw();
    return true;
}

bool ScaleCalibrationLayer::onKeyDown(const LayerKeyEvent &event)
{
    if (!capturesMouseEvents() || !m_state.isDrawingScale)
        return false;
    // Keys are compared by name, and every key other than Escape passes through.
    if (event.key != QLatin1String("Escape"))
        return false;
    m_gesture->dropSegment();
    // Drawing is turned off through the callback; m_state keeps isDrawingScale true until a new
    // state is set.
    m_callbacks.setIsDrawingScale(false);
    m_callbacks.requestRedraw();
    return true;
}

} // namespace duvuved
