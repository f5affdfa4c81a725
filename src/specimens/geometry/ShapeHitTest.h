#pragma once

#include "ShapeCoordinates.h"
#include "specimens/Specimen.h"

#include <QList>
#include <QPointF>

#include <optional>

namespace duvuved {

// The flora specimen under a canvas-space point (the caller maps the pointer with
// clientToCanvas first), topmost first: the list is searched from its end. Circles and
// rectangles are hit anywhere inside, edges included; polygon and freehand outlines only
// within 20 screen pixels of their centre point, where their number label sits (`screenScale`
// is the view's widget pixels per canvas unit, RenderContext::screenScale).
std::optional<Specimen> findFloraSpecimenAt(const QList<Specimen> &specimens, QPointF point,
                                            double screenScale);

// Whether the point lies inside a circle or rectangle, edges included. Always false for
// polygon and freehand outlines, for other types and for point coordinates.
bool isPointInShape(const ShapeCoordinates &shape, QPointF point);
bool isPointInShape(const Specimen &specimen, QPointF point);

} // namespace duvuved
