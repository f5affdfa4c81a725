#pragma once

#include "canvas/CanvasRefit.h"
#include "canvas/LayerGesture.h"

#include <QPointF>

#include <optional>

namespace duvuved {

// The reference-line segment being dragged, kept by the scale layer's feed so that a zoom or
// pan in the middle of a segment loses nothing. Both ends are in canvas space.
class ScaleLineGesture : public LayerGesture
{
public:
    std::optional<QPointF> segmentStart;
    std::optional<QPointF> segmentEnd;

    bool hasSegment() const { return segmentStart.has_value(); }
    void dropSegment()
    {
        segmentStart.reset();
        segmentEnd.reset();
        endDrag();
    }
    void end() override { dropSegment(); }
    // The photo's surface changed: the segment keeps its place on the photo.
    void refit(const CanvasRefit &refit)
    {
        if (segmentStart)
            segmentStart = refit.point(*segmentStart);
        if (segmentEnd)
            segmentEnd = refit.point(*segmentEnd);
    }
};

} // namespace duvuved
