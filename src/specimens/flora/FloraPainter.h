#pragma once

#include "FloraOutline.h"
#include "base/WorkflowTypes.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;

namespace duvuved {

class FloraGesture;

// Paints the flora layer inside the view transform (canvas units; `zoom` keeps line widths,
// discs and text the same size on the screen at every scale): the recorded outlines with their
// numbers and the hovered one's label, then the outline being drawn.
class FloraPainter
{
public:
    // Every outline, none hovered, in list order.
    static void paintOutlines(QPainter &painter, const QList<FloraOutline> &outlines, double scale);
    // One of them: its fill and border, its number disc and its crossing ring. `within` (canvas
    // units), when given, is all that will be kept of it: parts of the border away from it may
    // be left out.
    static void paintOutline(QPainter &painter, const FloraOutline &outline, double scale,
                             const QRectF &within = {});
    // What paintOutline covers, in canvas units; and of it, the number disc with its number.
    static QRectF outlineArea(const FloraOutline &outline, double scale);
    static QRectF numberArea(QPointF centre, int number, double scale);
    // The hovered outline drawn over the others: its white border, its number and its label.
    static void paintHovered(QPainter &painter, const FloraOutline &outline, double scale);
    // What paintHovered covers, in canvas units.
    static QRectF hoverArea(const FloraOutline &outline, double scale);
    static void paintDrawing(QPainter &painter, const FloraGesture &gesture, DrawingTool tool,
                             double scale);

private:
    // The outline's border with the painter's pen. A long outline is stroked in runs of
    // vertices: stroking thousands of vertices at once costs the rasterizer many times more.
    static void strokeOutline(QPainter &painter, const FloraOutline &outline, const QRectF &within);
    static void paintStroke(QPainter &painter, const FloraGesture &gesture, double scale);
    static void paintPolygon(QPainter &painter, const FloraGesture &gesture, double scale);
    static void paintNumber(QPainter &painter, const FloraOutline &outline, double scale);
    // The hover label's baseline start, in canvas units, and its font in screen pixels.
    static QPointF labelAnchor(const FloraOutline &outline, double scale);
    static QFont labelFont();
    // The dashed red ring around the point where an outline crosses itself.
    static void paintCrossing(QPainter &painter, QPointF crossing, double scale);
};

} // namespace duvuved
