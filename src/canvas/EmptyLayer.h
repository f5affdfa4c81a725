#pragma once

#include "BaseLayer.h"

namespace duvuved {

// A layer that draws nothing and takes no input: the stand-in for an analysis layer whose
// drawing and handling are provided by its own module through the LayerFactory.
class EmptyLayer : public BaseLayer
{
public:
    void draw(const RenderContext &) override {}
};

} // namespace duvuved
