#pragma once

#include "ClickDetection.h"
#include "canvas/LayerGesture.h"
#include "specimens/editing/EditingController.h"

#include <QList>
#include <QPointF>

#include <optional>

namespace duvuved {

// The flora layer's gesture in progress, kept by its feed across rebuilt layer sets: the
// outline being drawn (freehand samples or polygon vertices, the preview of a circle or
// rectangle or the polygon's rubber band), the clicks on specimens waiting to be told single
// or double, and the open edit. So a zoom in the middle of a polygon, to place the next vertex
// precisely, loses nothing, and an edit with its drag goes on at the new zoom. A single click
// removes the specimen unless an edit is open; a double click opens the specimen for editing,
// ending the edit open before. All points are in canvas space.
class FloraGesture : public LayerGesture
{
public:
    FloraGesture(ClickDetection::Notice removeSpecimen, EditingController::Callbacks editing,
                 ClickDetection::Clock clock = {});

    bool isDrawing = false;
    QList<QPointF> currentPath;
    QList<QPointF> previewPath;
    std::optional<QPointF> circleCenter;
    std::optional<QPointF> rectangleStart;
    EditingController editing;
    ClickDetection clicks;

    // Back to idle: no outline, no preview, the drag ended.
    void resetDrawing();
    // The canvas goes: pending clicks, the edit and the drawing end without a trace.
    void end() override;
    // The photo's surface changed: the outline being drawn, its preview, the press and the
    // open edit keep their place on the photo.
    void refit(const CanvasRefit &refit);

private:
    ClickDetection::Notice m_removeSpecimen;
};

} // namespace duvuved
