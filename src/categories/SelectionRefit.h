#pragma once

#include "SelectionArea.h"
#include "canvas/CanvasRefit.h"

namespace duvuved {

// The quadrat rectangle at the same place on the photo after the photo's surface changed.
inline SelectionArea refitSelection(const SelectionArea &area, const CanvasRefit &refit)
{
    const QPointF topLeft = refit.point({area.x, area.y});
    return {topLeft.x(), topLeft.y(), refit.horizontal(area.width), refit.vertical(area.height)};
}

} // namespace duvuved
