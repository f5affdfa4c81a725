/*
 * Paints an open edit over the canvas under the view's pan and zoom. paint first tries the
 * kept-pixel route for polygon and freehand outlines. paintKept redraws the ViewCache image
 * through renderKept only when the view, the path text, the dragged vertex or the presence of
 * handles changes, then stamps it. paintLive adds only the centre, the handles that move with the
 * dragged vertex and its two edges. Otherwise paintHandles and paintShape draw everything as
 * vectors. paintSegmentTools always paints last, and release drops the kept pixels together with
 * the state they were drawn for.
 */
#include "EditingPainter.h"

#include "EditingController.h"
#include "canvas/RenderContext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <limits>

namespace duvuved {

namespace {

// Fill and pen colours for each kind of handle and drawn part; the hint box colour is given
// partial alpha so the canvas shows through it.
const QColor kCentre(0x4C, 0xAF, 0x50);
const QColor kActiveVertex(0xE9, 0x1E, 0x63);
const QColor kVertex(0xFF, 0x57, 0x22);
const QColor kEdge(0xFF, 0xC1, 0x07);
const QColor kOtherHandle(0x21, 0x96, 0xF3);
const QColor kOutline(0xFF, 0x98, 0x00);
const QColor kSelection(0x00, 0xBF, 0xFF);
const QColor kSelectedRun(0xFF, 0x6B, 0x6B);
const QColor kReplacement(0x4E, 0xCD, 0xC4);
const QColor kHintBox(0, 0, 0, 204);
const QString kHint = QStringLiteral("Enter: Apply | Esc: Cancel");
constexpr double kOutlineDash = 5.0; // screen pixels
// Around the hint's text, and between the hint and what it keeps clear of.
constexpr QSizeF kHintPadding(8.0, 4.0);
constexpr double kHintGap = 12.0;

// A pen whose dashes and gaps are `dash` canvas units long (Qt counts them in pen widths).
QPen dashedPen(const QColor &color, double width, double dash)
{
    // FlatCap keeps each dash exactly `dash` long, since a square or round cap would extend both
    // ends by half the pen width.
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // At scale 2, width is 1 and dash is 2.5 canvas units, so the pattern is {2.5, 2.5} pen
    // widths.
    pen.setDashPattern({dash / width, dash / width});
    return pen;
}

// A vertex handle whose index equals activeVertex gets the active colour, and any handle type not
// listed gets kOtherHandle.
QColor handleColor(const EditHandle &handle, std::optional<qsizetype> activeVertex)
{
    switch (handle.type) {
    case HandleType::Center:
        return kCentre;
    case HandleType::Vertex:
        return handle.vertexIndex == activeVertex ? kActiveVertex : kVertex;
    case HandleType::Edge:
        return kEdge;
    default:
        return kOtherHandle;
    }
}

// A shape with no type is neither kind, so it is painted as vectors rather than through the kept
// pixels.
bool isPathShape(const ShapeCoordinates &shape)
{
    const auto type = shape.type();
    return type == ShapeType::Polygon || type == ShapeType::Freehand;
}

// Whether a vertex or edge handle moves with the dragged vertex: the vertex itself and the two
// edges that meet at it.
bool movesWith(const EditHandle &handle, std::optional<qsizetype> dragged, qsizetype count)
{
    // No dragged vertex, a handle without an index or an empty outline moves nothing; the zero
    // check also guards the modulo below.
    if (!dragged || !handle.vertexIndex || count == 0)
        return false;
    const qsizetype index = *handle.vertexIndex;
    if (handle.type == HandleType::Vertex)
        return index == *dragged;
    // Edge i runs from vertex i to vertex i+1, so the edges at the dragged vertex are indices
    // dragged and dragged-1. Adding count keeps the value non-negative: with count 5 and dragged
    // 0, the edges are 0 and 4.
    return handle.type == HandleType::Edge &&
           (index == *dragged || index == (*dragged + count - 1) % count);
}

// The dashes of the closed outline through the vertices as straight pieces, the dash pattern
// running on from edge to edge; the edges meeting at `skipped` give none. Drawing thousands of
// short pieces with a plain pen is much quicker than a dashed pen along a long outline.
QList<QLineF> dashPieces(const QList<QPointF> &vertices, std::optional<qsizetype> skipped,
                         double dash)
{
    QList<QLineF> pieces;
    const qsizetype n = vertices.size();
    // Both `done` and `drawn` carry over from one edge to the next, so the pattern runs round
    // corners unbroken.
    double done = 0; // along the current dash or gap
    bool drawn = true;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF a = vertices[i];
        const QPointF b = vertices[(i + 1) % n];
        const double length = QLineF(a, b).length();
        // A skipped edge still advances the pattern, so the dashes on the other edges stay where
        // they would be without the skip.
        const bool skip = skipped && (i == *skipped || (i + 1) % n == *skipped);
        double at = 0;
        // A zero-length edge never enters the loop, so the division by length below never sees 0.
        // `dash` must be above 0, or the step would be 0 and the loop would never end.
        while (at < length) {
            // The step is cut at whichever comes first, the end of the current dash or gap or the
            // end of the edge. With dash 2.5, done 1.0 and an edge of length 4, the steps are 1.5
            // and then 2.5.
            const double step = std::min(dash - done, length - at);
            if (drawn && !skip)
                pieces.append(
                    QLineF(a + (b - a) * (at / length), a + (b - a) * ((at + step) / length)));
            at += step;
            done += step;
            // A finished dash or gap switches between drawing and skipping.
            if (done >= dash) {
                done = 0;
                drawn = !drawn;
            }
        }
    }
    return pieces;
}

} // namespace

void EditingPainter::paint(const RenderContext &context, const EditingController &editing,
                           const Frame &frame)
{
    // Sizes are logical pixels on the screen: in canvas units they are divided by `scale`.
    const double scale = context.screenScale();
    // The `!(x > 0)` form also rejects NaN zoom and scale.
    if (!context.ctx || !(context.zoomLevel > 0) || !(scale > 0))
        return;
    QPainter &painter = *context.ctx;
    const double zoom = context.zoomLevel;
    // This is evaluated before the canvas transform is applied, because paintKept stamps its
    // pixels in the painter's incoming widget coordinates.
    const bool kept = isPathShape(frame.shape) && paintKept(context, frame);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating before scaling maps a canvas point p to pan + zoom·p.
    painter.translate(context.panOffset);
    painter.scale(zoom, zoom);
    // With kept pixels, only the parts that change from frame to frame are drawn as vectors here.
    if (kept) {
        paintLive(painter, scale, frame);
    } else {
        paintHandles(painter, scale, frame.handles, frame.activeVertex);
        paintShape(painter, scale, frame);
    }
    paintSegmentTools(painter, scale, editing, frame);
    painter.restore();
}

void EditingPainter::release()
{
    // A fresh ViewCache frees the pixels. Clearing the path and dragged vertex makes the next
    // paintKept draw afresh.
    m_kept = ViewCache();
    m_keptPath.clear();
    m_keptDragged.reset();
}

bool EditingPainter::paintKept(const RenderContext &context, const Frame &frame)
{
    const std::optional<ViewCache::View> view = ViewCache::View::of(context);
    // Returning false makes paint fall back to drawing everything as vectors.
    if (!view)
        return false;
    const bool withHandles = !frame.handles.isEmpty();
    // The kept pixels are redrawn when the view changes or when the path text, dragged vertex or
    // presence of handles differs from what they were drawn for.
    if (!m_kept.holds(*view, 0) || m_keptPath != frame.keptPath ||
        m_keptDragged != frame.draggedVertex || m_keptHandles != withHandles) {
        // The outline may reach anywhere on the surface: the pixels cover what the device shows.
        const QRectF surface =
            view->surfaceToWidget.mapRect(QRectF(QPointF(0, 0), view->surfaceSize));
        // The device size is divided by the pixel ratio to give logical widget pixels, the units
        // that surfaceToWidget maps into.
        const QRectF device(QPointF(0, 0), QSizeF(view->deviceSize) / view->devicePixelRatio);
        // toAlignedRect can grow a rect outward to whole pixels, so the result is clipped to the
        // device once more.
        const QRect rect =
            surface.intersected(device).toAlignedRect().intersected(device.toAlignedRect());
        // If the image cannot be set up, the cache is emptied and the vector route is used for
        // this frame.
        if (!m_kept.reset(*view, 0, rect, QImage::Format_ARGB32_Premultiplied)) {
            m_kept.forget();
            return false;
        }
        m_keptPath = frame.keptPath;
        m_keptDragged = frame.draggedVertex;
        m_keptHandles = withHandles;
        ++m_fullRenders;
        renderKept(frame, view->screenScale);
    }
    const QTransform toWidget = view->canvasToWidget();
    // Mapping both the offset and the origin and subtracting cancels the pan and keeps only the
    // scaled shift. A whole outline dragged by keptOffset therefore moves the stamp without a
    // redraw.
    m_kept.drawOn(*context.ctx, toWidget.map(frame.keptOffset) - toWidget.map(QPointF()));
    return true;
}

void EditingPainter::renderKept(const Frame &frame, double scale)
{
    QImage &pixels = m_kept.pixels();
    // The image is reused between renders, so old discs and dashes must be cleared.
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform toPixels = m_kept.canvasToPixels();
    // This is the length of the transform's first column, the device pixels per canvas unit. A
    // plain scale of 3 gives m11 = 3, m12 = 0 and so 3.
    const double perCanvas = std::hypot(toPixels.m11(), toPixels.m12()); // device pixels
    const qsizetype n = frame.vertices.size();
    // Every vertex handle, then every edge handle, as the handle list orders them.
    QList<QPointF> vertexCentres;
    QList<QPointF> edgeCentres;
    double vertexSize = 0;
    double edgeSize = 0;
    for (const EditHandle &handle : frame.handles) {
        // The centre and the handles moving with the dragged vertex are left out here because
        // paintLive draws them at their current positions each frame.
        if (handle.type == HandleType::Center || movesWith(handle, frame.draggedVertex, n))
            continue;
        if (handle.type == HandleType::Edge) {
            edgeCentres.append(toPixels.map(handle.position));
            // Each type's disc size comes from the last handle of that type, so one sprite size
            // serves all handles of the type.
            edgeSize = handle.size;
        } else {
            vertexCentres.append(toPixels.map(handle.position));
            vertexSize = handle.size;
        }
    }
    // The 2-pixel screen ring is 2/scale canvas units, then converted to device pixels.
    const double ring = 2.0 / scale * perCanvas;
    // Sprites ignore the painter transform, so centres and radii are given in device pixels;
    // handle.size is a diameter, so it is halved.
    m_sprites.paint(painter, vertexCentres, kVertex, vertexSize / 2 * perCanvas, ring);
    m_sprites.paint(painter, edgeCentres, kEdge, edgeSize / 2 * perCanvas, ring);
    // The transform is set only after the sprites are painted, so the dash pieces are drawn in
    // canvas units.
    painter.setTransform(toPixels);
    painter.setPen(QPen(kOutline, 2.0 / scale, Qt::SolidLine, Qt::FlatCap));
    // The two edges at the dragged vertex are left out; paintLive draws them at the vertex's live
    // position.
    painter.drawLines(dashPieces(frame.vertices, frame.draggedVertex, kOutlineDash / scale));
}

void EditingPainter::paintLive(QPainter &painter, double scale, const Frame &frame)
{
    const qsizetype n = frame.vertices.size();
    QList<EditHandle> live;
    for (const EditHandle &handle : frame.handles)
        if (handle.type == HandleType::Center || movesWith(handle, frame.draggedVertex, n))
            live.append(handle);
    paintHandles(painter, scale, live, frame.activeVertex);
    // Without a dragged vertex in range, only the centre is drawn live.
    if (!frame.draggedVertex || *frame.draggedVertex >= n)
        return;
    const qsizetype i = *frame.draggedVertex;
    // The previous, dragged and next vertices make up the two edges that move. With n = 5 and i =
    // 0, these are vertices 4, 0 and 1.
    const QPointF edges[3] = {frame.vertices[(i + n - 1) % n], frame.vertices[i],
                              frame.vertices[(i + 1) % n]};
    painter.setPen(dashedPen(kOutline, 2.0 / scale, kOutlineDash / scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(edges, 3);
}

void EditingPainter::paintHandles(QPainter &painter, double scale, const QList<EditHandle> &handles,
                                  std::optional<qsizetype> activeVertex)
{
    // The pen gives each disc a white ring 2 screen pixels wide, while handle.size is the disc's
    // diameter in canvas units.
    painter.setPen(QPen(Qt::white, 2.0 / scale));
    for (const EditHandle &handle : handles) {
        painter.setBrush(handleColor(handle, activeVertex));
        painter.drawEllipse(handle.position, handle.size / 2, handle.size / 2);
    }
}

void EditingPainter::paintShape(QPainter &painter, double scale, const Frame &frame)
{
    const ShapeCoordinates &shape = frame.shape;
    painter.setPen(dashedPen(kOutline, 2.0 / scale, kOutlineDash / scale));
    painter.setBrush(Qt::NoBrush);
    // For circles and rectangles, x and y are the centre.
    const QPointF centre(shape.x, shape.y);
    // A shape with no type is drawn as a freehand outline.
    switch (shape.type().value_or(ShapeType::Freehand)) {
    case ShapeType::Circle:
        if (hasExtent(shape.radius))
            painter.drawEllipse(centre, *shape.radius, *shape.radius);
        break;
    case ShapeType::Rectangle:
        if (hasExtent(shape.width) && hasExtent(shape.height))
            painter.drawRect(QRectF(centre.x() - *shape.width / 2, centre.y() - *shape.height / 2,
                                    *shape.width, *shape.height));
        break;
    case ShapeType::Polygon:
    case ShapeType::Freehand:
        // An outline needs at least two vertices; drawPolygon closes it back to the first.
        if (frame.vertices.size() > 1)
            painter.drawPolygon(frame.vertices.constData(), int(frame.vertices.size()));
        break;
    }
}

void EditingPainter::paintSegmentTools(QPainter &painter, double scale,
                                       const EditingController &editing, const Frame &frame)
{
    painter.setBrush(Qt::NoBrush);
    if (editing.editMode() == EditMode::SegmentSelect && editing.selectionStart() &&
        editing.selectionEnd()) {
        painter.setPen(dashedPen(kSelection, 2.0 / scale, 5.0 / scale));
        // normalized keeps the rect's size positive when the drag went up or left.
        painter.drawRect(QRectF(*editing.selectionStart(), *editing.selectionEnd()).normalized());
    }
    const auto &selection = editing.segmentSelection();
    const QList<QPointF> &vertices = frame.vertices;
    // The run is painted only for a freehand shape and only when its indices lie within the
    // vertices in order.
    if (selection && frame.shape.type() == ShapeType::Freehand && selection->startIndex >= 0 &&
        selection->endIndex < vertices.size() && selection->startIndex <= selection->endIndex) {
        painter.setPen(QPen(kSelectedRun, 4.0 / scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The point count includes both ends: a run from 3 to 7 draws 5 points.
        painter.drawPolyline(vertices.constData() + selection->startIndex,
                             int(selection->endIndex - selection->startIndex + 1));
    }
    const auto &replacement = editing.segmentRedrawPath();
    if (editing.editMode() != EditMode::SegmentRedraw || !replacement || replacement->isEmpty())
        return;
    const std::optional<QPointF> pointer = editing.currentMousePos();
    painter.setPen(dashedPen(kReplacement, 3.0 / scale, 3.0 / scale));
    // A replacement with a single point is shown as a line to the pointer, so a just-started
    // redraw is visible.
    if (replacement->size() > 1)
        painter.drawPolyline(replacement->constData(), int(replacement->size()));
    else if (pointer)
        painter.drawLine(replacement->first(), *pointer);
    // While dragging, a thin connector runs from the last point to the pointer; once the drag
    // stops, the hint appears instead.
    if (editing.isDragging()) {
        if (pointer) {
            painter.setPen(dashedPen(kReplacement, 2.0 / scale, 1.0 / scale));
            painter.drawLine(replacement->last(), *pointer);
        }
    } else {
        // Beside the new part and the run it replaces, never over them.
        QRectF covered = QPolygonF(*replacement).boundingRect();
        if (selection && selection->startIndex >= 0 && selection->endIndex < vertices.size() &&
            selection->startIndex <= selection->endIndex)
            covered |= QPolygonF(vertices.mid(selection->startIndex,
                                              selection->endIndex - selection->startIndex + 1))
                           .boundingRect();
        paintHint(painter, scale, covered);
    }
}

QRectF EditingPainter::hintRect(double scale, const QRectF &covered, double visibleTop)
{
    const QFontMetricsF metrics(hintFont());
    // The box holds the text with room around it; its sizes are those of the text, which is
    // drawn in screen pixels.
    const QSizeF box((metrics.horizontalAdvance(kHint) + 2 * kHintPadding.width()) / scale,
                     (metrics.height() + 2 * kHintPadding.height()) / scale);
    const double gap = kHintGap / scale;
    // The box is centred on the covered box horizontally and sits one gap above its top. For a
    // covered top of 100 at scale 2, with the box above, the box top is 100 − 6 − 11.5 = 82.5.
    QRectF rect(QPointF(covered.center().x() - box.width() / 2, covered.top() - gap - box.height()),
                box);
    // Where the view ends above the path, the hint goes below it.
    if (rect.top() < visibleTop)
        rect.moveTop(covered.bottom() + gap);
    return rect;
}

QFont EditingPainter::hintFont()
{
    // The size is set in pixels, so the text measures the same on every screen.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    return font;
}

void EditingPainter::paintHint(QPainter &painter, double scale, const QRectF &covered)
{
    // The top of what the view shows, in canvas units: the canvas clips to the surface.
    const double visibleTop = painter.hasClipping() ? painter.clipBoundingRect().top()
                                                    : -std::numeric_limits<double>::infinity();
    const QRectF box = hintRect(scale, covered, visibleTop);
    painter.fillRect(box, kHintBox);
    // The text is drawn in screen pixels, so it is sharp at every zoom.
    painter.save();
    painter.translate(box.center());
    // After moving to the box centre and scaling by 1/scale, one unit is one screen pixel.
    painter.scale(1.0 / scale, 1.0 / scale);
    const QFont font = hintFont();
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(kHint);
    // A baseline at (ascent − descent)/2 below the centre centres the glyphs vertically. With
    // ascent 11 and descent 3, the baseline is 4 below the centre.
    painter.drawText(QPointF(-width / 2, (metrics.ascent() - metrics.descent()) / 2), kHint);
    painter.restore();
}

} // namespace duvuved
