#pragma once

#include "BaseLayer.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QTransform>

#include <memory>
#include <optional>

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
    // The fields to merge into the state; absent ones keep their value.
    struct Update
    {
        std::optional<std::shared_ptr<const ImagePyramid>> image;
        std::optional<double> imageRotation;
    };

    explicit ImageLayer(State state);

    void updateState(const Update &update);
    const State &state() const { return m_state; }

    void draw(const RenderContext &context) override;

    // How many times the view's pixels were drawn afresh (for tests and benchmarks).
    int cacheRenders() const { return m_cacheRenders; }

private:
    struct CacheKey
    {
        QTransform surfaceToWidget;
        QSize deviceSize;
        double devicePixelRatio = 1.0;
        QSize surfaceSize;
        double zoom = 1.0;
        QPointF pan;
        double rotation = 0.0;
        const ImagePyramid *image = nullptr;

        bool operator==(const CacheKey &) const = default;
    };

    void renderCache(const CacheKey &key);

    State m_state;
    QImage m_cache;
    std::optional<CacheKey> m_cacheKey;
    int m_cacheRenders = 0;
};

} // namespace duvuved
