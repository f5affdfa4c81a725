#pragma once

#include "ImageInfo.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace duvuved {

// How canvas-space positions move when a photo is loaded over work done on another surface:
// each keeps its place on the photo. A position is made relative to the area the photo took on
// the old surface and placed at the same relative position on the new one, as an analysis file
// saved on the one and loaded on the other places it, only without holding it to the photo, so
// what lay beside the photo stays beside it. Sizes across follow the photo's width, sizes down
// its height.
class CanvasRefit
{
public:
    // None when nothing moves: the same surface and photo size, or no photo before.
    static std::optional<CanvasRefit> between(const ImageInfo &before, const ImageInfo &after);

    QPointF point(QPointF canvasPoint) const;
    QList<QPointF> points(const QList<QPointF> &canvasPoints) const;
    double horizontal(double length) const { return length / m_before.width() * m_after.width(); }
    double vertical(double length) const { return length / m_before.height() * m_after.height(); }

private:
    CanvasRefit(const QRectF &before, const QRectF &after) : m_before(before), m_after(after) {}

    QRectF m_before; // the photo's area on the old surface
    QRectF m_after;  // and on the new one
};

} // namespace duvuved
