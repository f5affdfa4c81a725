#pragma once

#include "FloraOutline.h"
#include "canvas/ViewCache.h"
#include "specimens/Specimen.h"

#include <QList>
#include <QRect>
#include <QRectF>
#include <QRegion>

namespace duvuved {

struct RenderContext;

// The recorded flora outlines as pixels kept between frames: drawn afresh only when the view
// or the specimens change, so a hover or a stroke in progress does not fill hundreds of
// outlines again at every mouse move. When the same outlines come back with some of them
// changed (an edit, its undo, a species changed), only the pixels those cover before and after
// are drawn again. The feed keeps one and hands it to every layer it makes.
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
    // How many times only the pixels of changed outlines were drawn again.
    int partialRenders() const { return m_partialRenders; }

private:
    bool prepare(const ViewCache::View &view);
    // The cache's pixels that `canvasArea` covers.
    QRect pixelArea(const QRectF &canvasArea) const;
    // What differs between two drawings of an outline, in canvas units.
    static QRectF changedPart(const FloraOutline &was, const FloraOutline &now, double scale);
    // The pixels that differ between the outlines drawn and `outlines`; false when they are
    // not the same outlines in the same order, or when so much changed that drawing all of
    // them is as quick.
    bool changedPixels(const QList<FloraOutline> &outlines, double scale, QRegion &area) const;
    void renderAll(const QList<FloraOutline> &outlines, double scale);
    void renderPixels(const QList<FloraOutline> &outlines, double scale, const QRegion &area);

    ViewCache m_cache;
    // The list last drawn; holding it keeps its data alive, so the same data pointer means the
    // same specimens.
    QList<Specimen> m_drawn;
    QList<FloraOutline> m_drawnOutlines;
    bool m_hasDrawn = false;
    int m_fullRenders = 0;
    int m_partialRenders = 0;
};

} // namespace duvuved
