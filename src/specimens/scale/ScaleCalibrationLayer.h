#pragma once

#include "ScaleLineGesture.h"
#include "canvas/BaseLayer.h"

#include <QList>
#include <QPointF>

#include <functional>
#include <memory>

namespace duvuved {

// The reference line of the scale calibration on the canvas. While scale drawing is on, each
// drag longer than 5 canvas units adds to the line: the first sets both its ends, every later
// one only its end, so the line runs straight from the very first point to the end of the
// latest segment. The stored line stays drawn while the layer is enabled, also once the
// calibration is complete. Escape ends scale drawing and drops a segment being dragged.
class ScaleCalibrationLayer : public BaseLayer
{
public:
    struct State
    {
        bool isDrawingScale = false;
        QList<QPointF> scaleLinePoints;
    };
    struct Callbacks
    {
        std::function<void(QPointF)> addScalePoint;
        std::function<void(bool)> setIsDrawingScale;
        std::function<void()> requestRedraw;
    };

    // A segment must be longer than this (canvas units) to count; a plain click adds nothing.
    static constexpr double kMinimumSegment = 5.0;

    ScaleCalibrationLayer(
        State state, Callbacks callbacks,
        std::shared_ptr<ScaleLineGesture> gesture = std::make_shared<ScaleLineGesture>());

    void setState(State state) { m_state = std::move(state); }
    const State &state() const { return m_state; }
    const ScaleLineGesture &gesture() const { return *m_gesture; }

    void draw(const RenderContext &context) override;
    bool onMouseDown(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseMove(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseUp(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onKeyDown(const LayerKeyEvent &event) override;

private:
    State m_state;
    Callbacks m_callbacks;
    std::shared_ptr<ScaleLineGesture> m_gesture;
};

} // namespace duvuved
