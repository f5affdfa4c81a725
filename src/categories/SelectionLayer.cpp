/*
 * Draws the selection, either an axis-aligned rectangle or a four-cornered frame, with its
 * darkening veil, outline and handles, and turns mouse events into state changes. Each handler
 * maps the pointer into canvas space, asks the pure rules in SelectionInteraction or
 * FrameInteraction for the next state, and starts or ends the base layer's drag operation as the
 * result says. It then passes that state to apply. apply keeps the lasting fields in m_state,
 * moves the resize mode and frame corner into the shared SelectionGesture, and reports each
 * changed field through the callbacks.
 */
#include "SelectionLayer.h"

#include "FrameGeometry.h"
#include "FrameInteraction.h"
#include "SelectionGeometry.h"
#include "SelectionInteraction.h"
#include "canvas/DrawingSurface.h"
#include "canvas/LayerMouseEvent.h"
#include "canvas/RenderContext.h"
#include "canvas/SurfaceMapping.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace duvuved {

namespace {

// The platform's cursor for each cursor name the selection rules give.
Qt::CursorShape cursorShape(const QString &name)
{
    // Resize names are matched first, and opposite compass points share one diagonal or straight
    // cursor. Unmatched names, such as the "default" a locked release gives, fall through to the
    // arrow.
    if (const std::optional<ResizeMode> mode = resizeModeFromString(name)) {
        switch (*mode) {
        case ResizeMode::NorthWest:
        case ResizeMode::SouthEast:
            return Qt::SizeFDiagCursor;
        case ResizeMode::NorthEast:
        case ResizeMode::SouthWest:
            return Qt::SizeBDiagCursor;
        case ResizeMode::West:
        case ResizeMode::East:
            return Qt::SizeHorCursor;
        case ResizeMode::North:
        case ResizeMode::South:
            return Qt::SizeVerCursor;
        }
    }
    if (name == QLatin1String("move"))
        return Qt::SizeAllCursor;
    if (name == QLatin1String("grab"))
        return Qt::OpenHandCursor;
    if (name == QLatin1String("grabbing"))
        return Qt::ClosedHandCursor;
    if (name == QLatin1String("crosshair"))
        return Qt::CrossCursor;
    return Qt::ArrowCursor;
}

QPointF canvasPoint(const LayerMouseEvent &event, const RenderContext &context)
{
    return clientToCanvas(context.canvas, event.clientX, event.clientY, context.zoomLevel,
                          context.panOffset);
}

QSizeF surfaceSize(const RenderContext &context)
{
    // Without a canvas this is an invalid QSizeF, whose width and height are negative, and
    // clampSelection then leaves a zero-sized rectangle at the origin.
    return context.canvas ? QSizeF(context.canvas->pixelSize()) : QSizeF();
}

// The part of canvas space the surface shows under the current pan and zoom.
QRectF visibleCanvas(const RenderContext &context)
{
    // Example: a 1000 × 800 surface at zoom 2, panned by (−200, −100), shows canvas from (100,
    // 50), 500 × 400 units.
    const QSizeF size = surfaceSize(context) / context.zoomLevel;
    return QRectF(-context.panOffset / context.zoomLevel, size);
}

// A dash of `on` and a gap of `off` canvas units for a pen `width` canvas units wide: Qt
// measures dash patterns in pen widths.
QPen dashedPen(const QColor &color, double width, double on, double off)
{
    // Example: a pen 0.5 wide with 5-unit dashes and gaps gets the pattern {10, 10} in pen widths.
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({on / width, off / width});
    return pen;
}

} // namespace

SelectionLayer::SelectionLayer(const SelectionState &state, Callbacks callbacks,
                               std::shared_ptr<SelectionGesture> gesture)
    : BaseLayer(gesture), m_state(state), m_callbacks(std::move(callbacks)),
      m_gesture(std::move(gesture))
{
}

SelectionState SelectionLayer::state() const
{
    // m_state never holds resizeMode or frameCorner, because apply clears them, so the rules see
    // them only through this merge with the gesture.
    SelectionState state = m_state;
    state.resizeMode = m_gesture->resizeMode;
    state.frameCorner = m_gesture->frameCorner;
    return state;
}

void SelectionLayer::draw(const RenderContext &context)
{
    // Line widths, dashes and handles are logical pixels on the screen: in canvas units they
    // are divided by `scale`.
    const double scale = context.screenScale();
    // Nothing is drawn without a rectangle, a painter, a positive zoom and a positive scale;
    // `!(scale > 0)` also rejects NaN.
    if (!isEnabled() || !m_state.selection || !context.ctx || context.zoomLevel <= 0 ||
        !(scale > 0))
        return;
    // With a frame, drawFrame replaces the rectangle drawing completely.
    if (m_state.frame) {
        drawFrame(context);
        return;
    }
    QPainter &painter = *context.ctx;
    const double zoom = context.zoomLevel;
    const SelectionArea &area = *m_state.selection;
    painter.save();
    painter.translate(context.panOffset);
    painter.scale(zoom, zoom);

    if (!m_state.isLocked) {
        // The bands cover what the surface shows, wherever the view is panned.
        const QRectF visible = visibleCanvas(context);
        const QPointF origin = visible.topLeft();
        // The selection is shifted so the visible origin sits at zero, as darkeningBands measures
        // from there, and each band is translated back below.
        const SelectionArea shifted{area.x - origin.x(), area.y - origin.y(), area.width,
                                    area.height};
        // One shape for all the bands: filled apart, two bands meeting inside a pixel would
        // each shade part of it and leave a light seam along the selection's edge.
        QPainterPath veil;
        veil.setFillRule(Qt::WindingFill);
        for (const QRectF &band : darkeningBands(shifted, visible.size()))
            if (band.width() > 0 && band.height() > 0)
                veil.addRect(band.translated(origin));
        painter.fillPath(veil, QColor(0, 0, 0, 128));
    }

    painter.setBrush(Qt::NoBrush);
    // Locked, the outline is solid black and 2 screen pixels wide. Unlocked, it is white with
    // 5-pixel dashes and 5-pixel gaps.
    if (m_state.isLocked)
        painter.setPen(QPen(QColor(0, 0, 0), 2 / scale, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    else
        painter.setPen(dashedPen(QColor(255, 255, 255), 2 / scale, 5 / scale, 5 / scale));
    painter.drawRect(area.toRectF());

    // Handles appear only while the rectangle is editable and this layer takes the mouse.
    if (!m_state.isLocked && capturesMouseEvents())
        drawResizeHandles(context);
    painter.restore();
}

void SelectionLayer::drawResizeHandles(const RenderContext &context) const
{
    QPainter &painter = *context.ctx;
    const double scale = context.screenScale();
    painter.setPen(QPen(QColor(0, 0, 0), 1 / scale));
    painter.setBrush(QColor(255, 255, 255));
    for (const QRectF &handle : resizeHandleRects(*m_state.selection, scale))
        painter.drawRect(handle);
}

void SelectionLayer::drawFrame(const RenderContext &context) const
{
    QPainter &painter = *context.ctx;
    const double scale = context.screenScale();
    const FrameCorners &corners = m_state.frame->corners;
    const QPolygonF quadrilateral{corners[0], corners[1], corners[2], corners[3]};
    painter.save();
    painter.translate(context.panOffset);
    painter.scale(context.zoomLevel, context.zoomLevel);
    if (!m_state.isLocked) {
        QPainterPath veil;
        // Odd-even filling covers the frame's inside twice, which leaves it clear, so the veil
        // darkens only the visible area around the quadrilateral.
        veil.setFillRule(Qt::OddEvenFill);
        veil.addRect(visibleCanvas(context));
        veil.addPolygon(quadrilateral);
        // The subpath is closed so the polygon's last corner joins back to the first.
        veil.closeSubpath();
        painter.fillPath(veil, QColor(0, 0, 0, 128));
    }
    painter.setBrush(Qt::NoBrush);
    if (m_state.isLocked)
        painter.setPen(QPen(QColor(0, 0, 0), 2 / scale, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    else
        painter.setPen(dashedPen(QColor(255, 255, 255), 2 / scale, 5 / scale, 5 / scale));
    painter.drawPolygon(quadrilateral);
    // The frame has handles only on its four corners, drawn in the same sizes and colours as the
    // rectangle's.
    if (!m_state.isLocked && capturesMouseEvents()) {
        // The rectangle's handles, one on each corner.
        const double side = kSelectionHandleSize / scale;
        painter.setPen(QPen(QColor(0, 0, 0), 1 / scale));
        painter.setBrush(QColor(255, 255, 255));
        for (const QPointF &corner : corners)
            painter.drawRect(QRectF(corner - QPointF(side / 2, side / 2), QSizeF(side, side)));
    }
    painter.restore();
}

bool SelectionLayer::onMouseDown(const LayerMouseEvent &event, const RenderContext &context)
{
    // Both modes return the same result type, so the rest of the handler does not depend on the
    // mode.
    const SelectionEventResult result =
        m_state.frame
            ? frameMouseDown(state(), canvasPoint(event, context),
                             frameCornerReach(context.screenScale()), capturesMouseEvents())
            : selectionMouseDown(state(), canvasPoint(event, context), capturesMouseEvents());
    if (!result.handled)
        return false;
    if (result.drag == SelectionEventResult::Drag::Start)
        startDragOperation();
    apply(result.state);
    return true;
}

bool SelectionLayer::onMouseMove(const LayerMouseEvent &event, const RenderContext &context)
{
    const SelectionEventResult result =
        m_state.frame
            ? frameMouseMove(state(), canvasPoint(event, context), surfaceSize(context),
                             frameCornerReach(context.screenScale()), capturesMouseEvents(),
                             isDragging())
            : selectionMouseMove(state(), canvasPoint(event, context), surfaceSize(context),
                                 capturesMouseEvents(), isDragging());
    // The cursor changes even when the move is not handled, so hovering alone updates it.
    if (result.cursor && context.canvas)
        context.canvas->setSurfaceCursor(cursorShape(*result.cursor));
    if (!result.handled)
        return false;
    apply(result.state);
    return true;
}

bool SelectionLayer::onMouseUp(const LayerMouseEvent &, const RenderContext &context)
{
    // Release uses the rectangle rules in both modes; selectionMouseUp also clears frameCorner, so
    // it ends a frame drag as well.
    const SelectionEventResult result = selectionMouseUp(state(), capturesMouseEvents());
    if (!result.handled)
        return false;
    if (result.drag == SelectionEventResult::Drag::End)
        endDragOperation();
    if (result.cursor && context.canvas)
        context.canvas->setSurfaceCursor(cursorShape(*result.cursor));
    apply(result.state);
    return true;
}

void SelectionLayer::apply(const SelectionState &next)
{
    const SelectionState previous = m_state;
    m_state = next;
    // The gesture fields live only in the shared gesture, so a layer built later for the same
    // gesture still sees the grabbed side or corner.
    m_state.resizeMode.reset();
    m_state.frameCorner.reset();
    m_gesture->resizeMode = next.resizeMode;
    m_gesture->frameCorner = next.frameCorner;
    // The provider pushes each change back; the values are the ones just taken.
    if (next.startPos != previous.startPos && m_callbacks.setStartPos)
        m_callbacks.setStartPos(next.startPos);
    // Only fields that differ from the previous state are reported, and any callback left empty is
    // skipped.
    if (next.isDragging != previous.isDragging && m_callbacks.setIsDragging)
        m_callbacks.setIsDragging(next.isDragging);
    if (next.isSelecting != previous.isSelecting && m_callbacks.setIsSelecting)
        m_callbacks.setIsSelecting(next.isSelecting);
    // The frame sets the rectangle around it too.
    if (next.frame != previous.frame && m_callbacks.setFrame)
        m_callbacks.setFrame(next.frame);
    // setSelection runs after setFrame, so the provider receives the rectangle in `next` last.
    if (next.selection != previous.selection && m_callbacks.setSelection)
        m_callbacks.setSelection(next.selection);
}

} // namespace duvuved
