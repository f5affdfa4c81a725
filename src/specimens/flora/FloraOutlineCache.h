#pragma once

#include "FloraOutline.h"
#include "canvas/ViewCache.h"
#include "specimens/Specimen.h"

#include <QList>
#include <QRect>
#include <QRectF>

namespace duvuved {

struct RenderContext;

// The recorded flora outlines as pixels kept between frames: drawn afresh only when the view
// or the specimens change, so a hover or a stroke in progress does not fill hundreds of
// outlines again at every mouse move. The feed keeps one and hands it to every layer it makes.
class FloraOutlineCache
{
public:
    // Shows the outlines of `specimens` (without any hover) on the frame `context` paints;
    // false outside painting. The painter's transform must be the surface→widget one.
    bool paint(const RenderContext &context, const QList<Specimen> &specimens,
               const QList<FloraOutline> &outlines);
    // The widget pixels that `canvasArea` covers on the last frame shown; empty before any.
    QRect widgetArea(const QRectF &canvasArea) const;
    // How many times the outlines were drawn afresh.
    int fullRenders() const { return m_fullRenders; }

private:
    bool prepare(const ViewCache::View &view);

    ViewCache m_cache;
    // The list last drawn; holding it keeps its data alive, so the same data pointer means the
    // same specimens.
    QList<Specimen> m_drawn;
    bool m_hasDrawn = false;
    int m_fullRenders = 0;
};

} // namespace duvuved
