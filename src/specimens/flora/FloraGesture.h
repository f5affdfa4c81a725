#pragma once

#include "ClickDetection.h"
#include "canvas/LayerGesture.h"

#include <QList>
#include <QPointF>

#include <optional>

namespace duvuved {

// The flora layer's gesture in progress, kept by its feed across rebuilt layer sets: the
// outline being drawn (freehand samples or polygon vertices, the preview of a circle or
// rectangle or the polygon's rubber band) and the clicks on specimens waiting to be told
// single or double. So a zoom in the middle of a polygon, to place the next vertex precisely,
// loses nothing. All points are in canvas space.
class FloraGesture : public LayerGesture
{
public:
    explicit FloraGesture(ClickDetection::Notice onSingleClick,
                          ClickDetection::Notice onDoubleClick = {},
                          ClickDetection::Clock clock = {})
        : clicks(std::move(onSingleClick), std::move(onDoubleClick), std::move(clock))
    {
    }

    bool isDrawing = false;
    QList<QPointF> currentPath;
    QList<QPointF> previewPath;
    std::optional<QPointF> circleCenter;
    std::optional<QPointF> rectangleStart;
    ClickDetection clicks;

    // Back to idle: no outline, no preview, the drag ended.
    void resetDrawing()
    {
        endDrag();
        isDrawing = false;
        currentPath.clear();
        previewPath.clear();
        circleCenter.reset();
        rectangleStart.reset();
    }
    void end() override
    {
        clicks.cleanup();
        resetDrawing();
    }
};

} // namespace duvuved
