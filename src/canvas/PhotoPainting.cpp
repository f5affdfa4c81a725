#include "PhotoPainting.h"

#include "CanvasColors.h"
#include "ImagePyramid.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duvuved {

QTransform PhotoPlacement::photoToWidget(const ViewCache::View &view) const
{
    const double W = view.surfaceSize.width();
    const double H = view.surfaceSize.height();
    const double iw = photoSize.width();
    const double ih = photoSize.height();
    if (W <= 0 || H <= 0 || iw <= 0 || ih <= 0)
        return QTransform();
    // The photo fills the surface it was fitted to: g is the fitting factor.
    const double g = std::min(W / iw, H / ih);
    QTransform turn;
    turn.rotate(rotation); // positive turns clockwise on screen
    return QTransform::fromScale(g, g) * QTransform::fromTranslate(-iw * g / 2, -ih * g / 2) *
           turn * QTransform::fromTranslate(W / 2, H / 2) * view.canvasToWidget();
}

double PhotoPlacement::shownScale(const ViewCache::View &view) const
{
    return std::sqrt(std::abs(photoToWidget(view).determinant())) * view.devicePixelRatio;
}

QRectF PhotoPlacement::visiblePhotoRect(const ViewCache::View &view) const
{
    const QRectF surface =
        view.surfaceToWidget.mapRect(QRectF(QPointF(0, 0), QSizeF(view.surfaceSize)));
    const QRectF shown = surface.intersected(QRectF(QPointF(0, 0), QSizeF(view.widgetSize)));
    bool invertible = false;
    const QTransform back = photoToWidget(view).inverted(&invertible);
    if (!invertible || shown.isEmpty())
        return QRectF();
    return back.mapRect(shown).intersected(QRectF(QPointF(0, 0), QSizeF(photoSize)));
}

void paintPhoto(QImage &pixels, const ViewCache::View &view, const PhotoPlacement &placement,
                const PhotoSource &source, bool smooth)
{
    // Painted in widget pixels, at the device's ratio.
    pixels.setDevicePixelRatio(view.devicePixelRatio);
    pixels.fill(canvasBackgroundColor());
    if (!source.image.isNull() && !source.photoRect.isEmpty()) {
        QPainter p(&pixels);
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        // The surface clips everything drawn on it, a rotated photo's corners included.
        p.setClipRect(
            view.surfaceToWidget.mapRect(QRectF(QPointF(0, 0), QSizeF(view.surfaceSize))));
        p.setTransform(placement.photoToWidget(view));
        p.drawImage(source.photoRect, source.image,
                    QRectF(QPointF(0, 0), QSizeF(source.image.size())));
    }
    pixels.setDevicePixelRatio(1.0);
}

PhotoSource reducedPart(const QImage &finer, int finerLevel, int level, QSize levelSize,
                        QSize photoSize, const QRectF &visible)
{
    if (finer.isNull() || levelSize.isEmpty() || visible.isEmpty())
        return {};
    // Photo pixels per pixel of the reduced copy, on each side.
    const double sx = double(photoSize.width()) / levelSize.width();
    const double sy = double(photoSize.height()) / levelSize.height();
    // The copy's pixels under the visible part, with one more all round for the sampling;
    // their first pixel on a whole block of the finer copy, so they come out as the copy has them.
    const QRect inLevel =
        QRect(QPoint(int(std::floor(visible.left() / sx)) - 1,
                     int(std::floor(visible.top() / sy)) - 1),
              QPoint(int(std::ceil(visible.right() / sx)), int(std::ceil(visible.bottom() / sy))))
            .intersected(QRect(QPoint(0, 0), levelSize));
    if (inLevel.isEmpty())
        return {};
    const int steps = level - finerLevel;
    const int block = 1 << steps;
    const QRect inFiner = QRect(inLevel.left() * block, inLevel.top() * block,
                                inLevel.width() * block, inLevel.height() * block)
                              .intersected(finer.rect());
    if (inFiner.isEmpty())
        return {};
    // The finer pixels are read where they lie, not copied.
    const int bytesPerPixel = finer.depth() / 8;
    const QImage window(finer.constBits() + qsizetype(inFiner.top()) * finer.bytesPerLine() +
                            qsizetype(inFiner.left()) * bytesPerPixel,
                        inFiner.width(), inFiner.height(), finer.bytesPerLine(), finer.format());
    QImage part = ImagePyramid::reduce(window, steps);
    if (part.isNull())
        return {};
    const QRectF covered(inLevel.left() * sx, inLevel.top() * sy, part.width() * sx,
                         part.height() * sy);
    return PhotoSource{std::move(part), covered};
}

} // namespace duvuved
