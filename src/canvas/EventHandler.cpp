/*
 * Forwards each mouse press, move and release to whatever layer the renderer reports as topmost
 * for the mouse at that moment, along with the context last given to updateContext. The three
 * handlers differ only in which method of the layer they call.
 */
#include "EventHandler.h"

#include "LayerMouseEvent.h"
#include "LayerRenderer.h"

namespace duvuved {

EventHandler::EventHandler(const LayerRenderer &renderer, const RenderContext &context)
    : m_renderer(renderer), m_context(context)
{
}

bool EventHandler::handleMouseDown(const LayerMouseEvent &event) const
{
    BaseLayer *layer = m_renderer.getTopMouseLayer();
    return layer && layer->onMouseDown(event, m_context);
}

bool EventHandler::handleMouseMove(const LayerMouseEvent &event) const
{
    BaseLayer *layer = m_renderer.getTopMouseLayer();
    return layer && layer->onMouseMove(event, m_context);
}

bool EventHandler::handleMouseUp(const LayerMouseEvent &event) const
{
    BaseLayer *layer = m_renderer.getTopMouseLayer();
    return layer && layer->onMouseUp(event, m_context);
}

} // namespace duvuved
