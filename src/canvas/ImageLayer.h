#pragma once

#include "BaseLayer.h"
#include "PhotoFrames.h"
#include "ViewCache.h"

#include <QtGlobal>

#include <memory>

class QImage;

namespace duvuved {

class ImagePyramid;
struct PhotoPlacement;

// The photograph, bottom of the stack: fitted into the surface, centred, turned by the image
// rotation about the surface centre, under the view's pan and zoom. It keeps the pixels it
// last drew for the current view and reuses them while only the layers above change.
//
// A view that is costly to draw sharp (a large area of the photo reduced from a finer copy) is
// first drawn from the nearest coarser copy, which is quick, while the sharp pixels are made
// on a worker thread (PhotoFrames); they replace the quick ones in a later frame. Without a
// PhotoFrames every frame is drawn sharp at once.
class ImageLayer : public BaseLayer
{
public:
    struct State
    {
        std::shared_ptr<const ImagePyramid> image;
        double imageRotation = 0.0;
    };

    explicit ImageLayer(State state, PhotoFrames *frames = nullptr);
    // Leaves its pixels to the next image layer to paint into.
    ~ImageLayer() override;

    void setState(const State &state);
    // The same photo with sharper pixels (the full photo after its preview): the frame shown
    // stays on screen while the new pixels for it are made on the worker thread, so their
    // arrival costs the interface no drawing from a full photo. Without a PhotoFrames, or before
    // any frame, it is setState.
    void improvePixels(const State &state);
    const State &state() const { return m_state; }

    void draw(const RenderContext &context) override;

    // How many times the view's pixels were drawn afresh (for tests and benchmarks).
    int cacheRenders() const { return m_cacheRenders; }
    // The pixels kept for the view (for tests).
    const QImage &pixels() const { return m_cache.pixels(); }
    // Whether the pixels shown are the sharp ones for the view.
    bool isSharp() const { return m_sharp; }

private:
    void renderCache(const ViewCache::View &view);
    // Asks the worker for the sharp pixels of `view`.
    void requestSharp(const ViewCache::View &view);
    PhotoFrames::Key keyFor(const ViewCache::View &view) const;

    State m_state;
    PhotoFrames *m_frames = nullptr;
    quint64 m_content = 0; // counts the changes of the state
    ViewCache m_cache;
    bool m_sharp = false;
    bool m_improving = false; // sharper pixels came: the next frame asks for them
    int m_cacheRenders = 0;
};

} // namespace duvuved
