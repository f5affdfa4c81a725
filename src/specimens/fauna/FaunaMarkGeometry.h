#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace duvuved {

struct Specimen;

// Sizes of the fauna markers in canvas units at a zoom level, and the hit test. A length of
// k / zoom keeps the same size on the drawing surface at every zoom; the texts keep a size in
// canvas units between bounds, so they grow less than the markers when zooming in.
namespace FaunaMarkGeometry {

// A pointer within this distance of a marked point hits the specimen.
double hitRadius(double zoom);
double markerRadius(double zoom);
double outlineWidth(double zoom);
// The number's bold Arial size: 10 / zoom, held between 8 and 12.
double numberFontSize(double zoom);
// The hovered specimen's label size: 12 / zoom, held between 10 and 14.
double labelFontSize(double zoom);
// The hovered specimen's label: the species name and the abundance in parentheses (1 when
// missing).
QString labelText(const Specimen &specimen);

// The index in `specimens` of the fauna specimen hit at `point` (canvas space), or -1. The list
// is searched from the last to the first, so where markers overlap the latest one is hit.
qsizetype specimenAt(const QList<Specimen> &specimens, QPointF point, double zoom);

} // namespace FaunaMarkGeometry

} // namespace duvuved
