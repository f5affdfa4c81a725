#pragma once

#include "SelectionState.h"
#include "canvas/BaseLayer.h"

#include <QPointF>

#include <functional>
#include <optional>

namespace duvuved {

// The quadrat rectangle on the canvas: drawn darkened around, dashed and with eight handles
// while it can still be changed, solid black once locked; presses and drags draw, move and
// resize it. The layer keeps a copy of the SelectionProvider fields, which the canvas pushes in
// on every change, and changes the provider only through the setters it was created with.
class SelectionLayer : public BaseLayer
{
public:
    struct Callbacks
    {
        std::function<void(const std::optional<SelectionArea> &)> setSelection;
        std::function<void(bool)> setIsDragging;
        std::function<void(bool)> setIsSelecting;
        std::function<void(QPointF)> setStartPos;
    };
    // The fields to merge into the state; absent ones keep their value.
    struct Update
    {
        std::optional<std::optional<SelectionArea>> selection;
        std::optional<bool> isLocked;
        std::optional<bool> isDragging;
        std::optional<bool> isSelecting;
        std::optional<QPointF> startPos;
    };

    // `state` holds the provider's fields; the layer starts with no side or corner grabbed.
    SelectionLayer(const SelectionState &state, Callbacks callbacks);

    void updateState(const Update &update);
    const SelectionState &state() const { return m_state; }

    void draw(const RenderContext &context) override;
    bool onMouseDown(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseMove(const LayerMouseEvent &event, const RenderContext &context) override;
    bool onMouseUp(const LayerMouseEvent &event, const RenderContext &context) override;

private:
    void drawResizeHandles(const RenderContext &context) const;
    // Takes the new state and hands every provider field that changed to its setter.
    void apply(const SelectionState &next);

    SelectionState m_state;
    Callbacks m_callbacks;
};

} // namespace duvuved
