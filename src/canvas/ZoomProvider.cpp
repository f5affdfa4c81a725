#include "ZoomProvider.h"

#include <algorithm>
#include <cmath>

namespace duvuved {

namespace {

// One axis of scrollBy: the pan runs between 0 and the room the zoomed photo leaves (or
// lacks) on the surface.
double scrolled(double pan, double delta, double extent)
{
    const double low = std::min(0.0, extent);
    const double high = std::max(0.0, extent);
    if (delta > 0)
        return pan >= high ? pan : std::min(pan + delta, high);
    if (delta < 0)
        return pan <= low ? pan : std::max(pan + delta, low);
    return pan;
}

} // namespace

ZoomProvider::ZoomProvider(QObject *parent) : QObject(parent) {}

void ZoomProvider::setZoomLevel(double zoom)
{
    if (std::isnan(zoom))
        return;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == m_zoomLevel)
        return;
    m_zoomLevel = zoom;
    Q_EMIT zoomLevelChanged(m_zoomLevel);
}

void ZoomProvider::setPanOffset(QPointF offset)
{
    if (!std::isfinite(offset.x()) || !std::isfinite(offset.y()))
        return;
    // Exact comparison: QPointF's == is fuzzy, and every real move must be shown.
    if (offset.x() == m_panOffset.x() && offset.y() == m_panOffset.y())
        return;
    m_panOffset = offset;
    Q_EMIT panOffsetChanged(m_panOffset);
}

void ZoomProvider::zoomAbout(double zoom, QPointF surfacePoint)
{
    if (std::isnan(zoom) || !std::isfinite(surfacePoint.x()) || !std::isfinite(surfacePoint.y()))
        return;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == m_zoomLevel)
        return;
    // surface = pan + zoom × canvas: the canvas point under surfacePoint keeps its place.
    const QPointF canvasPoint = (surfacePoint - m_panOffset) / m_zoomLevel;
    const QPointF pan = surfacePoint - zoom * canvasPoint;
    m_zoomLevel = zoom;
    const bool panMoved = pan.x() != m_panOffset.x() || pan.y() != m_panOffset.y();
    m_panOffset = pan;
    Q_EMIT zoomLevelChanged(m_zoomLevel);
    if (panMoved)
        Q_EMIT panOffsetChanged(m_panOffset);
}

void ZoomProvider::scrollBy(QPointF delta, QSizeF surfaceSize)
{
    const double roomX = surfaceSize.width() * (1.0 - m_zoomLevel);
    const double roomY = surfaceSize.height() * (1.0 - m_zoomLevel);
    setPanOffset(QPointF(scrolled(m_panOffset.x(), delta.x(), roomX),
                         scrolled(m_panOffset.y(), delta.y(), roomY)));
}

void ZoomProvider::resetZoom()
{
    setZoomLevel(1.0);
    setPanOffset(QPointF(0, 0));
}

} // namespace duvuved
