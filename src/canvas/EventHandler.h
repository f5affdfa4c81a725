#pragma once

#include "RenderContext.h"

namespace duvuved {

class LayerRenderer;
struct LayerMouseEvent;

// Sends mouse input to the topmost enabled layer that captures it, with the current context.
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
