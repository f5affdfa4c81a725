#pragma once

#include <QList>
#include <QPointF>

#include <optional>

namespace duvuved {

// Where a closed outline (the vertices and back to the first) crosses itself, if it does: the
// point where one stretch of the outline passes from one side of another to the other side.
// Neighbouring edges meeting at their shared vertex, a vertex repeated in a row and an outline
// touching itself without passing through are not crossings: they leave the enclosed area as
// the outline shows it. Where the outline runs along itself, a pass from one side to the other
// made only along that stretch is not looked for. The side tests are exact, and a sweep over
// the edges sorted by their left end keeps the work near linear for outlines drawn by hand.
std::optional<QPointF> findSelfCrossing(const QList<QPointF> &outline);

} // namespace duvuved
