#include "ZoomProvider.h"

#include <algorithm>
#include <cmath>

namespace duvuved {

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

void ZoomProvider::resetZoom()
{
    setZoomLevel(1.0);
    setPanOffset(QPointF(0, 0));
}

} // namespace duvuved
