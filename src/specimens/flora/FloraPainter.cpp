#include "FloraPainter.h"

#include "FloraGesture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duvuved {

namespace {

const QColor kDrawing(0x00, 0xff, 0x00);
const QColor kStroke(0x00, 0xaa, 0x00);
const QColor kDrawingFill(0, 255, 0, 51);
const QColor kCrossing(0xff, 0x00, 0x00);
// The radius of the ring around a crossing, in screen pixels.
constexpr double kCrossingRing = 12.0;
// The width of the white halo around a hover label, in screen pixels.
constexpr double kHalo = 1.5;
// Text sizes in screen pixels: the numbers on their discs, the hover label, the sample count.
constexpr int kNumberSize = 10;
constexpr int kLabelSize = 12;
constexpr int kCountSize = 10;

// A pen whose dashes and gaps are `dash` canvas units long (Qt counts them in pen widths).
QPen dashedPen(const QColor &color, double width, double dash)
{
    QPen pen(color, width, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setDashPattern({dash / width, dash / width});
    return pen;
}

QFont arial(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Text drawn in screen pixels at a canvas point, so it is sharp and keeps its size at every
// window size and zoom.
void drawScreenText(QPainter &painter, QPointF at, double scale, const QFont &font,
                    const std::function<void(QPainter &)> &draw)
{
    painter.save();
    painter.translate(at);
    painter.scale(1.0 / scale, 1.0 / scale);
    painter.setFont(font);
    draw(painter);
    painter.restore();
}

} // namespace

void FloraPainter::paintOutlines(QPainter &painter, const QList<FloraOutline> &outlines,
                                 double scale)
{
    for (const FloraOutline &outline : outlines)
        paintOutline(painter, outline, scale);
}

void FloraPainter::paintOutline(QPainter &painter, const FloraOutline &outline, double scale,
                                const QRectF &within)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(outline.fill);
    painter.drawPath(outline.path);
    painter.setPen(QPen(Qt::black, 2.0 / scale));
    painter.setBrush(Qt::NoBrush);
    strokeOutline(painter, outline, within);
    paintNumber(painter, outline, scale);
    if (outline.crossing)
        paintCrossing(painter, *outline.crossing, scale);
}

QRectF FloraPainter::outlineArea(const FloraOutline &outline, double scale)
{
    // The border with its pen; the number's text, centred on the disc (which it may overflow);
    // the crossing ring with its white pen.
    const double pen = 2.0 / scale;
    QRectF area = outline.path.boundingRect().adjusted(-pen, -pen, pen, pen);
    area |= numberArea(outline.centre, outline.number, scale);
    if (outline.crossing) {
        const double ring = (kCrossingRing + 3) / scale;
        area |= QRectF(*outline.crossing - QPointF(ring, ring), QSizeF(2 * ring, 2 * ring));
    }
    return area;
}

void FloraPainter::strokeOutline(QPainter &painter, const FloraOutline &outline,
                                 const QRectF &within)
{
    // Vertices a run: the cost of a stroke grows faster than its length.
    constexpr qsizetype kRun = 64;
    const QPolygonF &vertices = outline.vertices;
    const qsizetype n = vertices.size();
    if (n <= kRun) {
        painter.drawPath(outline.path);
        return;
    }
    const double reach = 2 * painter.pen().widthF();
    QPolygonF run;
    run.reserve(kRun + 1);
    // Each run ends on the vertex the next one starts from; the last one closes the outline.
    for (qsizetype first = 0; first < n; first += kRun) {
        run.clear();
        for (qsizetype i = first; i <= std::min(first + kRun, n); ++i)
            run.append(vertices.at(i % n));
        if (within.isValid() &&
            !run.boundingRect().adjusted(-reach, -reach, reach, reach).intersects(within))
            continue;
        painter.drawPolyline(run);
    }
}

void FloraPainter::paintCrossing(QPainter &painter, QPointF crossing, double scale)
{
    // A white ring under the red dashes keeps it visible on a red or dark photo.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 4.0 / scale));
    painter.drawEllipse(crossing, kCrossingRing / scale, kCrossingRing / scale);
    painter.setPen(dashedPen(kCrossing, 2.0 / scale, 4.0 / scale));
    painter.drawEllipse(crossing, kCrossingRing / scale, kCrossingRing / scale);
}

void FloraPainter::paintHovered(QPainter &painter, const FloraOutline &outline, double scale)
{
    painter.setPen(QPen(Qt::white, 2.0 / scale));
    painter.setBrush(Qt::NoBrush);
    strokeOutline(painter, outline, {});
    paintNumber(painter, outline, scale);
    const QString &label = outline.label;
    drawScreenText(painter, labelAnchor(outline, scale), scale, labelFont(), [&label](QPainter &p) {
        // A white halo around black text: the text drawn white around its
        // place, then black on it. Stroking the glyph outlines instead costs
        // milliseconds a label.
        p.setPen(Qt::white);
        for (int step = 0; step < 8; ++step) {
            const double angle = step * std::numbers::pi / 4;
            p.drawText(QPointF(kHalo * std::cos(angle), kHalo * std::sin(angle)), label);
        }
        p.setPen(Qt::black);
        p.drawText(QPointF(0, 0), label);
    });
}

QRectF FloraPainter::hoverArea(const FloraOutline &outline, double scale)
{
    // The outline with its pen, the number disc, and the label with its halo; in screen
    // pixels the label is the font's box from its baseline at the anchor.
    const double pen = 2.0 / scale;
    QRectF area = outline.path.boundingRect().adjusted(-pen, -pen, pen, pen);
    const double disc = 7.0 / scale;
    area |= QRectF(outline.centre - QPointF(disc, disc), QSizeF(2 * disc, 2 * disc));
    const QFontMetricsF metrics(labelFont());
    const double margin = kHalo + 2;
    const QRectF label(-margin, -metrics.ascent() - margin,
                       metrics.horizontalAdvance(outline.label) + 2 * margin,
                       metrics.height() + 2 * margin);
    area |= QRectF(labelAnchor(outline, scale) + label.topLeft() / scale, label.size() / scale);
    return area;
}

QRectF FloraPainter::numberArea(QPointF centre, int number, double scale)
{
    const QFontMetricsF metrics(arial(kNumberSize, true));
    const double halfWidth =
        std::max(7.0, metrics.horizontalAdvance(QString::number(number)) / 2 + 2);
    const double halfHeight = std::max(7.0, metrics.height() / 2 + 2);
    return QRectF(centre - QPointF(halfWidth, halfHeight) / scale,
                  QSizeF(2 * halfWidth, 2 * halfHeight) / scale);
}

QPointF FloraPainter::labelAnchor(const FloraOutline &outline, double scale)
{
    return outline.centre + QPointF(15.0 / scale, -10.0 / scale);
}

QFont FloraPainter::labelFont()
{
    return arial(kLabelSize);
}

void FloraPainter::paintNumber(QPainter &painter, const FloraOutline &outline, double scale)
{
    painter.setPen(QPen(Qt::black, 1.0 / scale));
    painter.setBrush(Qt::white);
    painter.drawEllipse(outline.centre, 6.0 / scale, 6.0 / scale);
    const QString number = QString::number(outline.number);
    drawScreenText(painter, outline.centre, scale, arial(kNumberSize, true),
                   [&number](QPainter &p) {
                       p.setPen(Qt::black);
                       p.drawText(QRectF(-50, -50, 100, 100), Qt::AlignCenter, number);
                   });
}

void FloraPainter::paintDrawing(QPainter &painter, const FloraGesture &gesture, DrawingTool tool,
                                double scale)
{
    if (gesture.isDrawing && gesture.currentPath.size() > 1) {
        if (tool == DrawingTool::Freehand)
            paintStroke(painter, gesture, scale);
        else if (tool == DrawingTool::Polygon)
            paintPolygon(painter, gesture, scale);
    }
    // A lone first vertex still shows where the polygon starts.
    if (gesture.isDrawing && gesture.currentPath.size() == 1 && tool == DrawingTool::Polygon)
        paintPolygon(painter, gesture, scale);
    const QList<QPointF> &preview = gesture.previewPath;
    if ((tool == DrawingTool::Circle || tool == DrawingTool::Rectangle) && preview.size() > 1) {
        painter.setPen(dashedPen(kDrawing, 2.0 / scale, 5.0 / scale));
        painter.setBrush(kDrawingFill);
        painter.drawPolygon(preview.constData(), int(preview.size()));
    }
    if (tool == DrawingTool::Polygon && gesture.isDrawing && preview.size() == 2) {
        painter.setPen(dashedPen(kDrawing, 2.0 / scale, 5.0 / scale));
        painter.drawLine(preview.at(0), preview.at(1));
    }
}

void FloraPainter::paintStroke(QPainter &painter, const FloraGesture &gesture, double scale)
{
    const QList<QPointF> &samples = gesture.currentPath;
    painter.setPen(dashedPen(kStroke, 3.0 / scale, 2.0 / scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(samples.constData(), int(samples.size()));

    const QPointF last = samples.last();
    painter.fillRect(
        QRectF(last + QPointF(10.0 / scale, -20.0 / scale), QSizeF(40.0 / scale, 15.0 / scale)),
        QColor(0, 0, 0, 179));
    const QString count = QStringLiteral("%1pts").arg(samples.size());
    drawScreenText(painter, last + QPointF(12.0 / scale, -18.0 / scale), scale, arial(kCountSize),
                   [&count](QPainter &p) {
                       p.setPen(Qt::white);
                       p.drawText(QRectF(0, 0, 200, 40), Qt::AlignLeft | Qt::AlignTop, count);
                   });
}

void FloraPainter::paintPolygon(QPainter &painter, const FloraGesture &gesture, double scale)
{
    const QList<QPointF> &vertices = gesture.currentPath;
    if (vertices.size() > 2) {
        painter.setPen(QPen(kDrawing, 2.0 / scale));
        painter.setBrush(kDrawingFill);
        painter.drawPolygon(vertices.constData(), int(vertices.size()));
    } else if (vertices.size() == 2) {
        painter.setPen(QPen(kDrawing, 2.0 / scale));
        painter.drawLine(vertices.at(0), vertices.at(1));
    }
    painter.setPen(QPen(Qt::black, 1.0 / scale));
    for (qsizetype i = 0; i < vertices.size(); ++i) {
        if (i == 0) {
            painter.setBrush(kDrawing);
            painter.drawEllipse(vertices.at(i), 6.0 / scale, 6.0 / scale);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(vertices.at(i), 4.0 / scale, 4.0 / scale);
        } else {
            painter.setBrush(Qt::white);
            painter.drawEllipse(vertices.at(i), 4.0 / scale, 4.0 / scale);
        }
    }
}

} // namespace duvuved
