#include "CanvasRefit.h"

#include "SurfaceFit.h"

namespace duvuved {

namespace {

QRectF photoArea(const ImageInfo &info)
{
    return fitImageInSurface(QSizeF(info.naturalWidth, info.naturalHeight),
                             QSizeF(info.width, info.height));
}

} // namespace

std::optional<CanvasRefit> CanvasRefit::between(const ImageInfo &before, const ImageInfo &after)
{
    const QRectF from = photoArea(before);
    const QRectF to = photoArea(after);
    // Compared exactly: QRectF's own comparison lets small moves pass as none.
    const bool same = from.x() == to.x() && from.y() == to.y() && from.width() == to.width() &&
                      from.height() == to.height();
    if (same || from.isEmpty() || to.isEmpty())
        return std::nullopt;
    return CanvasRefit(from, to);
}

QPointF CanvasRefit::point(QPointF canvasPoint) const
{
    // Relative to the photo first, then back, in the steps an analysis file takes.
    const double x = (canvasPoint.x() - m_before.x()) / m_before.width();
    const double y = (canvasPoint.y() - m_before.y()) / m_before.height();
    return {x * m_after.width() + m_after.x(), y * m_after.height() + m_after.y()};
}

QList<QPointF> CanvasRefit::points(const QList<QPointF> &canvasPoints) const
{
    QList<QPointF> moved;
    moved.reserve(canvasPoints.size());
    for (const QPointF &canvasPoint : canvasPoints)
        moved.append(point(canvasPoint));
    return moved;
}

} // namespace duvuved
