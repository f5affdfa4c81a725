#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace duvuved {

struct Specimen;

// Sizes of the fauna markers and the hit test. Every size is in logical pixels on the screen,
// the same at every window size, fit and zoom; `screenScale` is the view's widget pixels per
// canvas unit (RenderContext::screenScale), which turns them into canvas lengths.
namespace FaunaMarkGeometry {

// A pointer within this distance of a marked point hits the specimen.
inline constexpr double kHitRadius = 15;
inline constexpr double kMarkerRadius = 8;
inline constexpr double kOutlineWidth = 2;
// The number's bold Arial size.
inline constexpr double kNumberFontSize = 10;
// The number's shadow: moved right and down, and blurred.
inline constexpr double kShadowOffset = 1;
inline constexpr double kShadowBlur = 2;
// The hovered specimen's label: its Arial size, its white outline's width, and where its
// bottom left corner lies from the first point (right and up).
inline constexpr double kLabelFontSize = 12;
inline constexpr double kLabelOutline = 3;
inline constexpr QPointF kLabelOffset{15, -10};

// The hovered specimen's label: the species name and the abundance in parentheses (1 when
// missing).
QString labelText(const Specimen &specimen);

// The index in `specimens` of the fauna specimen hit at `point` (canvas space), or -1. The list
// is searched from the last to the first, so where markers overlap the latest one is hit.
qsizetype specimenAt(const QList<Specimen> &specimens, QPointF point, double screenScale);

} // namespace FaunaMarkGeometry

} // namespace duvuved
