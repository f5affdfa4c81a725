#pragma once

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

} // namespace duvuved

Q_DECLARE_METATYPE(duvuved::SelectionArea)
