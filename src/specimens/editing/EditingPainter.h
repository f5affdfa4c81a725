#pragma once

#include "specimens/geometry/EditHandle.h"
#include "specimens/geometry/ShapeCoordinates.h"

#include <QList>

class QPainter;

namespace duvuved {

class EditingController;

// Paints an open edit inside the view transform (canvas units; `zoom` keeps line widths and
// discs the same size on the screen): the handles, the shape as a dashed outline, the selection
// rectangle, the selected run of a freehand outline and the replacement being drawn with its
// "Enter: Apply | Esc: Cancel" hint.
class EditingPainter
{
public:
    // `shape` is the preview while a drag shows one, else the stored shape.
    static void paint(QPainter &painter, double zoom, const EditingController &editing,
                      const QList<EditHandle> &handles, const ShapeCoordinates &shape);

private:
    static void paintHandles(QPainter &painter, double zoom, const QList<EditHandle> &handles,
                             std::optional<qsizetype> activeVertex);
    static void paintShape(QPainter &painter, double zoom, const ShapeCoordinates &shape);
    static void paintSegmentTools(QPainter &painter, double zoom, const EditingController &editing,
                                  const ShapeCoordinates &shape);
    static void paintHint(QPainter &painter, double zoom, QPointF midpoint);
};

} // namespace duvuved
