#pragma once

#include "FloraGesture.h"
#include "FloraMouseHandler.h"
#include "FloraOutline.h"
#include "base/WorkflowTypes.h"
#include "canvas/BaseLayer.h"
#include "specimens/OutlineCrossings.h"
#include "specimens/ScaleCalibration.h"
#include "specimens/Specimen.h"
#include "specimens/SpecimenTemplate.h"
#include "specimens/geometry/ShapeCoordinates.h"

#include <QList>
#include <QPointF>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace duvuved {

class FloraOutlineCache;

// The flora specimens on the canvas and the four outline tools. With a flora species chosen
// and the scale calibrated, a press starts an outline with the tool in force: a freehand
// stroke or a circle or rectangle dragged out, or a polygon clicked vertex by vertex (closed
// by a click near its first vertex, or by Enter or the space bar; Escape drops it). Each
// finished outline becomes a specimen measured in cm² under the calibration, as one undo step.
// A click on a specimen removes it a moment later unless it turns out to be a double click or
// a drag; a double click opens it for editing (see EditingController), and the edit gets every
// event first. The outline being drawn, the pending clicks and the open edit live in the
// FloraGesture the feed keeps, so they go on across a zoom or pan.
class FloraLayer : public BaseLayer
{
public:
    struct State
    {
        QList<Specimen> specimens;
        std::optional<SpecimenTemplate> currentSpecimen;
        DrawingTool drawingTool = DrawingTool::Freehand;
        ScaleCalibration scaleCalibration;
    };
    struct Callbacks
    {
        std::function<void(const Specimen &)> addSpecimen;
        std::function<void()> beginBatchUpdate;
        std::function<void()> endBatchUpdate;
        std::function<void()> requestRedraw;
        // Asks a frame for these widget pixels only; without it, a whole frame is asked.
        std::function<void(const QRegion &)> requestRedrawArea = {};
    };

    static constexpr int kMaxPolygonVertices = 50;
    static constexpr double kCloseDistance = 15.0; // to the first vertex, canvas units
    static constexpr double kMinimumSize = 5.0;    // circle radius, rectangle sides

    // `outlineCache` keeps the outlines' pixels between frames; null gives the layer its own.
    FloraLayer(State state, Callbacks callbacks, std::shared_ptr<FloraGesture> gesture,
               std::shared_ptr<FloraOutlineCache> outlineCache = nullptr);

    void setState(State state);
    const State &state() const { return m_state; }
    const FloraGesture &gesture() const { return *m_gesture; }
    const QString &hoveredSpecimenId() const { return m_hoveredId; }

    // A flora template with species, group, group identifier and colour, and the calibration
    // in force.
    bool canAddSpecimens() const;
    bool startDrawing(QPointF point);
    bool handlePolygonClick(QPointF point, double zoom = 1.0);
    // 33 points round the circle, the last equal to the first.
    static QList<QPointF> createCirclePreview(QPointF centre, double radius);
    static QList<QPointF> createRectanglePreview(QPointF start, QPointF end);
    void finishFreehandDrawing();
    void finishPolygonDrawing();
    void finishCircleDrawing(QPointF centre, QPointF end);
    void finishRectangleDrawing(QPointF start, QPointF end);
    // Measures the shape and records it; a shape that cannot be measured is logged and dropped.
    void createSpecimen(const ShapeCoordinates &shape);
    void resetDrawingState();

    bool capturesMouseEvents() const override;
    void draw(const RenderContext &context) override;
    bool onMouseDown(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseMove(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseUp(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onKeyDown(const LayerKeyEvent &event) override;
    void onPointerLeave() override;

private:
    bool hasFloraSpecimens() const;
    void followPointer(QPointF point);
    // Asks a frame for what the hover of `from` and of `to` covers.
    void requestHoverRedraw(const QString &from, const QString &to, double scale);

    State m_state;
    QList<FloraOutline> m_outlines;
    OutlineCrossings m_crossings;
    Callbacks m_callbacks;
    std::shared_ptr<FloraGesture> m_gesture;
    std::shared_ptr<FloraOutlineCache> m_outlineCache;
    FloraMouseHandler m_mouse;
    QString m_hoveredId;
};

} // namespace duvuved
