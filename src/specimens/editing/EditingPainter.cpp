#include "EditingPainter.h"

#include "EditingController.h"
#include "specimens/geometry/ShapePath.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace duvuved {

namespace {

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

// A pen whose dashes and gaps are `dash` canvas units long (Qt counts them in pen widths).
QPen dashedPen(const QColor &color, double width, double dash)
{
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({dash / width, dash / width});
    return pen;
}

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

} // namespace

void EditingPainter::paint(QPainter &painter, double zoom, const EditingController &editing,
                           const QList<EditHandle> &handles, const ShapeCoordinates &shape)
{
    painter.save();
    paintHandles(painter, zoom, handles, editing.activeVertexIndex());
    paintShape(painter, zoom, shape);
    paintSegmentTools(painter, zoom, editing, shape);
    painter.restore();
}

void EditingPainter::paintHandles(QPainter &painter, double zoom, const QList<EditHandle> &handles,
                                  std::optional<qsizetype> activeVertex)
{
    painter.setPen(QPen(Qt::white, 2.0 / zoom));
    for (const EditHandle &handle : handles) {
        painter.setBrush(handleColor(handle, activeVertex));
        painter.drawEllipse(handle.position, handle.size / 2, handle.size / 2);
    }
}

void EditingPainter::paintShape(QPainter &painter, double zoom, const ShapeCoordinates &shape)
{
    painter.setPen(dashedPen(kOutline, 2.0 / zoom, 5.0));
    painter.setBrush(Qt::NoBrush);
    const QPointF centre(shape.x, shape.y);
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
    case ShapeType::Freehand: {
        const QList<QPointF> vertices = parsePath(shape.path);
        if (vertices.size() > 1)
            painter.drawPolygon(vertices.constData(), int(vertices.size()));
        break;
    }
    }
}

void EditingPainter::paintSegmentTools(QPainter &painter, double zoom,
                                       const EditingController &editing,
                                       const ShapeCoordinates &shape)
{
    painter.setBrush(Qt::NoBrush);
    if (editing.editMode() == EditMode::SegmentSelect && editing.selectionStart() &&
        editing.selectionEnd()) {
        painter.setPen(dashedPen(kSelection, 2.0 / zoom, 5.0));
        painter.drawRect(QRectF(*editing.selectionStart(), *editing.selectionEnd()).normalized());
    }
    const auto &selection = editing.segmentSelection();
    if (selection && shape.type() == ShapeType::Freehand) {
        const QList<QPointF> vertices = parsePath(shape.path);
        if (selection->startIndex >= 0 && selection->endIndex < vertices.size() &&
            selection->startIndex <= selection->endIndex) {
            painter.setPen(
                QPen(kSelectedRun, 4.0 / zoom, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(vertices.constData() + selection->startIndex,
                                 int(selection->endIndex - selection->startIndex + 1));
        }
    }
    const auto &replacement = editing.segmentRedrawPath();
    if (editing.editMode() != EditMode::SegmentRedraw || !replacement || replacement->isEmpty())
        return;
    const std::optional<QPointF> pointer = editing.currentMousePos();
    painter.setPen(dashedPen(kReplacement, 3.0 / zoom, 3.0));
    if (replacement->size() > 1)
        painter.drawPolyline(replacement->constData(), int(replacement->size()));
    else if (pointer)
        painter.drawLine(replacement->first(), *pointer);
    if (editing.isDragging()) {
        if (pointer) {
            painter.setPen(dashedPen(kReplacement, 2.0 / zoom, 1.0));
            painter.drawLine(replacement->last(), *pointer);
        }
    } else {
        paintHint(painter, zoom, (replacement->first() + replacement->last()) / 2);
    }
}

void EditingPainter::paintHint(QPainter &painter, double zoom, QPointF midpoint)
{
    painter.fillRect(
        QRectF(midpoint.x() - 60.0 / zoom, midpoint.y() - 30.0 / zoom, 120.0 / zoom, 20.0 / zoom),
        kHintBox);
    // The text is drawn in surface pixels, so it is sharp at every zoom.
    painter.save();
    painter.translate(midpoint.x(), midpoint.y() - 15.0 / zoom);
    painter.scale(1.0 / zoom, 1.0 / zoom);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const double width = QFontMetricsF(font).horizontalAdvance(kHint);
    painter.drawText(QPointF(-width / 2, 0), kHint);
    painter.restore();
}

} // namespace duvuved
