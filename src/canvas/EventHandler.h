#pragma once

#include "RenderContext.h"

namespace duvuved {

class LayerRenderer;
struct LayerMouseEvent;

// Sends mouse input to the topmost enabled layer that captures it, with the current context.
// It remembers no layer between events, only the view: the layer that took a press keeps the
// mouse through its drag (see LayerGesture), which a layer rebuilt mid-gesture carries on, so
// the moves and the release after a zoom reach the new layer, in the new view.
class EventHandler
{
public:
    explicit EventHandler(const LayerRenderer &renderer, const RenderContext &context = {});

    void updateContext(const RenderContext &context) { m_context = context; }
    const RenderContext &context() const { return m_context; }

    // Each returns whether a layer handled the event; false when no layer takes the mouse.
    bool handleMouseDown(const LayerMouseEvent &event) const;
    bool handleMouseMove(const LayerMouseEvent &event) const;
    bool handleMouseUp(const LayerMouseEvent &event) const;

private:
    const LayerRenderer &m_renderer;
    RenderContext m_context;
};

} // namespace duvuved
