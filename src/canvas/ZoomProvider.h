#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>

namespace duvuved {

// The view of the surface: a zoom anchored at the surface's top-left corner (changing it
// leaves the pan alone) and a pan offset in surface pixels.
class ZoomProvider : public QObject
{
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 5.0;

    explicit ZoomProvider(QObject *parent = nullptr);

    double zoomLevel() const { return m_zoomLevel; }
    QPointF panOffset() const { return m_panOffset; }

    // Clamped to 0.1 … 5; a value that is not a number is ignored.
    void setZoomLevel(double zoom);
    void setPanOffset(QPointF offset);
    void resetZoom();

    // Zooms to `zoom` (clamped as setZoomLevel does) keeping the canvas point shown at
    // `surfacePoint` (surface pixels) where it is, so the photo under the pointer stays still.
    // Zoom and pan change together: readers hear of the zoom once both hold their new values.
    void zoomAbout(double zoom, QPointF surfacePoint);
    // Moves the view by `delta` surface pixels (positive: the photo moves right or down), as a
    // scroll wheel does: not past the point where an edge of the photo, a surface of
    // `surfaceSize` at zoom 1, reaches the surface's edge. A view already past it stays where
    // it is rather than jump back.
    void scrollBy(QPointF delta, QSizeF surfaceSize);

Q_SIGNALS:
    void zoomLevelChanged(double zoom);
    void panOffsetChanged(QPointF offset);

private:
    double m_zoomLevel = 1.0;
    QPointF m_panOffset;
};

} // namespace duvuved
