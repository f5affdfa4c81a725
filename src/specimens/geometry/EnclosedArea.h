#pragma once

#include <QList>
#include <QPointF>

namespace duvuved {

// The area the closed outline through the vertices and back to the first encloses, in square
// units of the vertices, filled by the non-zero rule: every place the outline winds around,
// once or more and in either sense, counts once. The lobes of an outline that crosses itself
// add up instead of cancelling as in the shoelace sum, and a part wound round twice is not
// counted twice.
//
// The outline is cut into vertical strips at every vertex and every crossing, so that no two
// edges cross inside a strip: there the edges run in a fixed order, and the stretches between
// them that the outline winds around are trapezoids. An outline crossing itself more often
// than any hand could draw is measured along evenly spaced lines instead, which keeps the work
// bounded at the price of a small error. Not a number when a vertex is not finite.
double enclosedArea(const QList<QPointF> &outline);

} // namespace duvuved
