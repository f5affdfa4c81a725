#pragma once

#include "SelectionGesture.h"
#include "SelectionState.h"
#include "canvas/BaseLayer.h"

#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

namespace duvuved {

// The quadrat rectangle on the canvas: drawn darkened around, dashed and with eight handles
// while it can still be changed, solid black once locked; presses and drags draw, move and
// resize it. Fitted to the frame's corners, the quadrat is their quadrilateral instead, with a
// handle on each corner that a drag moves. The layer keeps a copy of the SelectionProvider fields,
// which its feed sets on every change, and changes the provider only through the setters it was
// created with. The side or corner grabbed and the drag live in the SelectionGesture the layer is
// given, and go on in the next layer given the same.
class SelectionLayer : public BaseLayer
{
public:
    struct Callbacks
    {
        std::function<void(const std::optional<SelectionArea> &)> setSelection;
        std::function<void(bool)> setIsDragging;
        std::function<void(bool)> setIsSelecting;
        std::function<void(QPointF)> setStartPos;
        std::function<void(const std::optional<QuadratFrame> &)> setFrame;
    };
    // `state` holds the provider's fields (its resizeMode is not read: the side or corner
    // grabbed is the gesture's); `gesture` holds the gesture in progress, if any, which the
    // layer carries on; never null.
    SelectionLayer(const SelectionState &state, Callbacks callbacks,
                   std::shared_ptr<SelectionGesture> gesture);

    // The provider's fields, as `state` above.
    void setState(const SelectionState &state) { m_state = state; }
    // The provider's fields and the side or corner grabbed.
    SelectionState state() const;

    void draw(const RenderContext &context) override;
    bool onMouseDown(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseMove(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseUp(const LayerMouseEvent &event, const RenderContext &context) override;

private:
    void drawResizeHandles(const RenderContext &context) const;
    // The quadrilateral of the frame's corners, its veil and its four corner handles.
    void drawFrame(const RenderContext &context) const;
    // Takes the new state and hands every provider field that changed to its setter.
    void apply(const SelectionState &next);

    SelectionState m_state; // the provider's fields; resizeMode unused
    Callbacks m_callbacks;
    std::shared_ptr<SelectionGesture> m_gesture;
};

} // namespace duvuved
