#pragma once

#include "BaseLayer.h"
#include "ViewCache.h"

#include <QtGlobal>

#include <memory>

class QImage;

namespace duvuved {

class ImagePyramid;

// The photograph, bottom of the stack: fitted into the surface, centred, turned by the image
// rotation about the surface centre, under the view's pan and zoom. It keeps the pixels it
// last drew for the current view and reuses them while only the layers above change.
class ImageLayer : public BaseLayer
{
public:
    struct State
    {
        std::shared_ptr<const ImagePyramid> image;
        double imageRotation = 0.0;
    };

    explicit ImageLayer(State state);

    void setState(const State &state);
    const State &state() const { return m_state; }

    void draw(const RenderContext &context) override;

    // How many times the view's pixels were drawn afresh (for tests and benchmarks).
    int cacheRenders() const { return m_cacheRenders; }

private:
    void renderCache(const ViewCache::View &view);
    void paintPhoto(QImage &pixels, const ViewCache::View &view) const;

    State m_state;
    quint64 m_content = 0; // counts the changes of the state
    ViewCache m_cache;
    int m_cacheRenders = 0;
};

} // namespace duvuved
