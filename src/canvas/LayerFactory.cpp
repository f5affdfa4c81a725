/*
 * Builds canvas layers from one creator per layer name. The constructor points every slot at the
 * empty-layer maker. Neither a cleared creator nor one that returns nothing can leave create
 * without a layer: both fall back to an EmptyLayer.
 */
#include "LayerFactory.h"

#include "EmptyLayer.h"
#include "ImageLayer.h"

namespace duvuved {

LayerFactory::LayerFactory()
{
    for (Creator &creator : m_creators)
        creator = &LayerFactory::createEmptyLayer;
}

void LayerFactory::setCreator(LayerName name, Creator creator)
{
    // Calling an empty std::function in create would throw, so a null creator is replaced by the
    // empty-layer maker instead of being stored.
    m_creators[std::size_t(name)] = creator ? std::move(creator) : &LayerFactory::createEmptyLayer;
}

std::unique_ptr<BaseLayer> LayerFactory::create(LayerName name) const
{
    std::unique_ptr<BaseLayer> layer = m_creators[std::size_t(name)]();
    return layer ? std::move(layer) : createEmptyLayer();
}

// The pyramid and rotation become the layer's initial state; frames is passed through as given.
std::unique_ptr<BaseLayer> LayerFactory::createImageLayer(std::shared_ptr<const ImagePyramid> image,
                                                          double imageRotation, PhotoFrames *frames)
{
    return std::make_unique<ImageLayer>(ImageLayer::State{std::move(image), imageRotation}, frames);
}

std::unique_ptr<BaseLayer> LayerFactory::createEmptyLayer()
{
    return std::make_unique<EmptyLayer>();
}

} // namespace duvuved
