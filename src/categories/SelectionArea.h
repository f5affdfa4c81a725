#pragma once

#include "canvas/CanvasRefit.h"

#include <QMetaType>
#include <QRectF>

namespace duvuved {

// The quadrat marked on the image: an axis-aligned rectangle in canvas space. Values keep the
// fractional positions the mouse mapping yields; width and height are never negative.
struct SelectionArea
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    QRectF toRectF() const { return {x, y, width, height}; }
    static SelectionArea fromRectF(const QRectF &rect)
    {
        return {rect.x(), rect.y(), rect.width(), rect.height()};
    }

    bool operator==(const SelectionArea &) const = default;
};

// The rectangle at the same place on the photo after the photo's surface changed.
inline SelectionArea refitSelection(const SelectionArea &area, const CanvasRefit &refit)
{
    const QPointF topLeft = refit.point({area.x, area.y});
    return {topLeft.x(), topLeft.y(), refit.horizontal(area.width), refit.vertical(area.height)};
}

} // namespace duvuved

Q_DECLARE_METATYPE(duvuved::SelectionArea)
