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
// discs and text the same size on the screen at every zoom): the recorded outlines with their
// numbers and the hovered one's label, then the outline being drawn.
class FloraPainter
{
public:
    // Every outline, none hovered, in list order.
    static void paintOutlines(QPainter &painter, const QList<FloraOutline> &outlines, double zoom);
    // The hovered outline drawn over the others: its white border, its number and its label.
    static void paintHovered(QPainter &painter, const FloraOutline &outline, double zoom);
    // What paintHovered covers, in canvas units.
    static QRectF hoverArea(const FloraOutline &outline, double zoom);
    static void paintDrawing(QPainter &painter, const FloraGesture &gesture, DrawingTool tool,
                             double zoom);

private:
    static void paintStroke(QPainter &painter, const FloraGesture &gesture, double zoom);
    static void paintPolygon(QPainter &painter, const FloraGesture &gesture, double zoom);
    static void paintNumber(QPainter &painter, const FloraOutline &outline, double zoom);
    // The hover label's baseline start, in canvas units, and its font in surface pixels.
    static QPointF labelAnchor(const FloraOutline &outline, double zoom);
    static QFont labelFont(double zoom);
    // The dashed red ring around the point where an outline crosses itself.
    static void paintCrossing(QPainter &painter, QPointF crossing, double zoom);
};

} // namespace duvuved
