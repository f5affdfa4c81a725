#pragma once

#include "BaseLayer.h"
#include "LayerName.h"

#include <array>
#include <functional>
#include <memory>

namespace duvuved {

class ImagePyramid;
class PhotoFrames;

// Makes the six layers. Each layer's creator reads the current values of the holders it
// shows and binds the callbacks it calls; the module that owns a layer installs its creator
// with setCreator. Until then a layer is an EmptyLayer: drawn as nothing, taking no input.
class LayerFactory
{
public:
    using Creator = std::function<std::unique_ptr<BaseLayer>()>;

    LayerFactory();

    void setCreator(LayerName name, Creator creator);
    // A new layer from the creator of `name`, with the creator's initial state.
    std::unique_ptr<BaseLayer> create(LayerName name) const;

    static std::unique_ptr<BaseLayer> createImageLayer(std::shared_ptr<const ImagePyramid> image,
                                                       double imageRotation,
                                                       PhotoFrames *frames = nullptr);
    static std::unique_ptr<BaseLayer> createEmptyLayer();

private:
    std::array<Creator, 6> m_creators;
};

} // namespace duvuved
