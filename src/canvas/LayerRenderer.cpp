/*
 * Holds the named layers, each owning its layer, in a vector kept in ascending zIndex order. Every
 * registration re-sorts the vector, so drawing and the enabled list go bottom to top, and the
 * mouse search walks the same vector from the end. A layer that throws while drawing is logged by
 * name, and the next layer still draws.
 */
#include "LayerRenderer.h"

#include "CanvasLogging.h"
#include "RenderContext.h"

#include <algorithm>
#include <exception>

namespace duvuved {

std::unique_ptr<BaseLayer>
LayerRenderer::registerLayer(LayerName name, std::unique_ptr<BaseLayer> layer, int zIndex)
{
    std::unique_ptr<BaseLayer> replaced;
    // At most one entry per name: the old entry is always taken out before the new one goes in.
    const auto it = std::find_if(m_layers.begin(), m_layers.end(),
                                 [name](const Entry &e) { return e.name == name; });
    if (it != m_layers.end()) {
        replaced = std::move(it->layer);
        m_layers.erase(it);
    }
    m_layers.push_back(Entry{name, std::move(layer), zIndex});
    // stable_sort keeps the order of entries with equal zIndex. The new entry starts at the back,
    // so with A(0) and B(0), registering A again at 0 gives B then A.
    std::stable_sort(m_layers.begin(), m_layers.end(),
                     [](const Entry &a, const Entry &b) { return a.zIndex < b.zIndex; });
    return replaced;
}

BaseLayer *LayerRenderer::layer(LayerName name) const
{
    for (const Entry &entry : m_layers)
        if (entry.name == name)
            return entry.layer.get();
    return nullptr;
}

void LayerRenderer::render(const RenderContext &context) const
{
    for (const Entry &entry : m_layers) {
        // An entry may hold a null layer, since registerLayer stores whatever it is given.
        if (!entry.layer || !entry.layer->isEnabled())
            continue;
        // A failing layer must not take the rest of the frame (or the event loop) with it.
        try {
            entry.layer->draw(context);
        } catch (const std::exception &error) {
            qCWarning(lcCanvas).noquote()
                << QStringLiteral("useLayerSystem: Error in layer %1 draw:")
                       .arg(toString(entry.name))
                << error.what();
        } catch (...) {
            qCWarning(lcCanvas).noquote()
                << QStringLiteral("useLayerSystem: Error in layer %1 draw:")
                       .arg(toString(entry.name))
                << "unknown error";
        }
    }
}

BaseLayer *LayerRenderer::getTopMouseLayer() const
{
    // From the back, so among equal zIndex values the most recently registered layer wins.
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it)
        if (it->layer && it->layer->isEnabled() && it->layer->capturesMouseEvents())
            return it->layer.get();
    return nullptr;
}

std::vector<const LayerRenderer::Entry *> LayerRenderer::getAllEnabledLayers() const
{
    // These point into m_layers and hold only until the next registerLayer, whose erase and
    // push_back may move the entries.
    std::vector<const Entry *> out;
    for (const Entry &entry : m_layers)
        if (entry.layer && entry.layer->isEnabled())
            out.push_back(&entry);
    return out;
}

} // namespace duvuved
