#pragma once

#include "ViewCache.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace duvuved {

// Where the photo lies in a view: fitted into the surface, centred, turned by the image
// rotation about the surface centre, under the view's pan and zoom.
struct PhotoPlacement
{
    QSize photoSize; // the photo's own pixels
    double rotation = 0.0;

    // Photo pixels → widget pixels.
    QTransform photoToWidget(const ViewCache::View &view) const;
    // Device pixels per photo pixel.
    double shownScale(const ViewCache::View &view) const;
    // The photo pixels the view shows (the device clipped to the surface, mapped back), within
    // the photo; empty when none shows.
    QRectF visiblePhotoRect(const ViewCache::View &view) const;
};

// Pixels to draw the photo from: a copy of the photo at some reduction, or a part of one, and
// the photo pixels they cover.
struct PhotoSource
{
    QImage image;
    QRectF photoRect;
};

// The pixels a view of the photo shows, the whole widget at the device's resolution: the
// background colour, and over it the photo from `source`, clipped to the surface. Smooth
// sampling blends neighbouring pixels; without it each pixel takes the nearest one, which is
// several times cheaper when the source is larger than what is drawn. Safe on any thread.
void paintPhoto(QImage &pixels, const ViewCache::View &view, const PhotoPlacement &placement,
                const PhotoSource &source, bool smooth);

// The part of the copy reduced by 2^`level` (of size `levelSize`) that `visible` (photo pixels)
// needs, made from `finer`, the copy reduced by 2^`finerLevel`: only those pixels are reduced.
// Safe on any thread.
PhotoSource reducedPart(const QImage &finer, int finerLevel, int level, QSize levelSize,
                        QSize photoSize, const QRectF &visible);

} // namespace duvuved
