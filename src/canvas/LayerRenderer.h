#pragma once

#include "BaseLayer.h"
#include "LayerName.h"

#include <memory>
#include <vector>

namespace duvuved {

struct RenderContext;

// The registry of layers, kept sorted by ascending zIndex: draws the enabled ones bottom to
// top and finds the layer that receives the mouse.
class LayerRenderer
{
public:
    struct Entry
    {
        LayerName name;
        std::unique_ptr<BaseLayer> layer;
        int zIndex = 0;
    };

    // Replaces any layer of that name and returns the one replaced (null if none), so the
    // caller decides when it goes away.
    std::unique_ptr<BaseLayer> registerLayer(LayerName name, std::unique_ptr<BaseLayer> layer,
                                             int zIndex);
    BaseLayer *layer(LayerName name) const;

    // Draws every enabled layer in ascending zIndex. Clearing the surface is the caller's:
    // the canvas paints its background before calling this.
    void render(const RenderContext &context) const;
    // From the highest zIndex down, the first enabled layer whose capturesMouseEvents holds.
    BaseLayer *getTopMouseLayer() const;
    // The enabled entries in ascending zIndex.
    std::vector<const Entry *> getAllEnabledLayers() const;
    const std::vector<Entry> &entries() const { return m_layers; }

private:
    std::vector<Entry> m_layers;
};

} // namespace duvuved
