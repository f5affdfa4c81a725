#include "ImageLayer.h"

#include "ImagePyramid.h"
#include "PhotoPainting.h"
#include "RenderContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duvuved {

namespace {

// Up to this many device pixels of photo, a sharp frame is drawn at once whatever it costs.
constexpr double kInPlacePixels = 512.0 * 512.0;
// Enlarged this many times or more (a camera's thumbnail shown while the photo decodes), the
// smooth pixels take longer than a frame may: the quick frame takes the nearest pixel.
constexpr double kInPlaceEnlarging = 4.0;

} // namespace

ImageLayer::ImageLayer(State state, PhotoFrames *frames)
    : m_state(std::move(state)), m_frames(frames)
{
}

ImageLayer::~ImageLayer()
{
    if (m_frames && !m_cache.isNull())
        m_frames->keepSpare(std::move(m_cache.pixels()));
}

void ImageLayer::setState(const State &state)
{
    if (state.image == m_state.image && state.imageRotation == m_state.imageRotation)
        return;
    m_state = state;
    m_improving = false;
    ++m_content;
}

void ImageLayer::improvePixels(const State &state)
{
    if (!m_frames || m_cache.isNull() || !m_cache.view() || !state.image ||
        state.imageRotation != m_state.imageRotation) {
        setState(state);
        return;
    }
    if (state.image == m_state.image)
        return;
    m_state = state;
    m_improving = true;
    m_sharp = false;
}

PhotoFrames::Key ImageLayer::keyFor(const ViewCache::View &view) const
{
    return PhotoFrames::Key{view, m_state.image.get(), m_state.imageRotation};
}

void ImageLayer::draw(const RenderContext &context)
{
    if (!isEnabled() || !m_state.image || m_state.image->full().isNull())
        return;
    const std::optional<ViewCache::View> view = ViewCache::View::of(context);
    if (!view)
        return;
    if (!m_cache.holds(*view, m_content)) {
        m_improving = false;
        renderCache(*view);
    } else if (m_improving) {
        m_improving = false;
        m_sharp = false;
        requestSharp(*view);
    } else if (!m_sharp && m_frames) {
        // The sharp pixels made meanwhile take the quick ones' place.
        QImage sharp = m_frames->take(keyFor(*view));
        if (!sharp.isNull() && sharp.size() == m_cache.pixels().size()) {
            m_cache.pixels() = std::move(sharp);
            m_sharp = true;
        }
    }

    // The cached pixels cover the whole widget, bands included, one to one; the photo in them
    // is already clipped to the surface.
    QPainter &painter = *context.ctx;
    painter.save();
    painter.setClipping(false);
    m_cache.drawOn(painter);
    painter.restore();
}

void ImageLayer::renderCache(const ViewCache::View &view)
{
    ++m_cacheRenders;
    // The pixels the layer before this one drew into, when it is the first frame of this one:
    // the layer set is made anew on every zoom and pan.
    if (m_cache.isNull() && m_frames)
        m_cache.pixels() = m_frames->takeSpare();
    if (!m_cache.reset(view, m_content, QRect(QPoint(0, 0), view.widgetSize), QImage::Format_RGB32))
        return;
    const ImagePyramid &pyramid = *m_state.image;
    const PhotoPlacement placement{pyramid.size(), m_state.imageRotation};
    QImage &pixels = m_cache.pixels();
    // A whole copy covers the whole photo, whatever its reduction.
    const QRectF wholePhoto(QPointF(0, 0), QSizeF(pyramid.size()));

    // Sample the reduced copy closest above the resolution shown, so only the visible part is
    // scaled and never from more pixels than needed.
    const double scale = placement.shownScale(view);
    const int level = pyramid.levelIndexFor(scale);
    const QRectF visible = placement.visiblePhotoRect(view);
    const double shownPixels = visible.width() * visible.height() * scale * scale;
    // Enlarging a few times is cheap; enlarging a preview many times smoothly is not, nor is
    // reducing a large area, nor making a copy.
    const bool enlarging = level == 0 && scale >= 1.0 && scale < kInPlaceEnlarging;
    if (!m_frames || (pyramid.hasLevel(level) && (enlarging || shownPixels <= kInPlacePixels))) {
        paintPhoto(pixels, view, placement, PhotoSource{pyramid.level(level), wholePhoto}, true);
        m_sharp = true;
        return;
    }

    // Quick: from the nearest coarser copy there is, enlarged; failing that, from the nearest
    // finer one with the nearest pixel, as a turned photo is too (blending while turning is
    // several times slower).
    const int coarser = pyramid.nearestReadyCoarser(level + 1);
    const bool fromCoarser = coarser > level;
    const int quick = fromCoarser ? coarser : std::max(pyramid.nearestReadyFiner(level), 0);
    paintPhoto(pixels, view, placement, PhotoSource{pyramid.level(quick), wholePhoto},
               fromCoarser && m_state.imageRotation == 0.0);
    m_sharp = false;

    requestSharp(view);
}

void ImageLayer::requestSharp(const ViewCache::View &view)
{
    const ImagePyramid &pyramid = *m_state.image;
    const PhotoPlacement placement{pyramid.size(), m_state.imageRotation};
    const int level = pyramid.levelIndexFor(placement.shownScale(view));
    const QRectF visible = placement.visiblePhotoRect(view);
    // Sharp, on the worker: from the copy of the level if it is made, else from the part of it
    // the view shows, reduced from the nearest finer copy.
    const int finer = std::max(pyramid.nearestReadyFiner(level), 0);
    m_frames->request(keyFor(view), [view, placement, level, finer, visible,
                                     source = pyramid.level(finer),
                                     levelSize = pyramid.levelSize(level)] {
        QImage sharp(view.deviceSize, QImage::Format_RGB32);
        if (sharp.isNull())
            return sharp;
        const PhotoSource from =
            finer == level
                ? PhotoSource{source, QRectF(QPointF(0, 0), QSizeF(placement.photoSize))}
                : reducedPart(source, finer, level, levelSize, placement.photoSize, visible);
        paintPhoto(sharp, view, placement, from, true);
        return sharp;
    });
}

} // namespace duvuved
