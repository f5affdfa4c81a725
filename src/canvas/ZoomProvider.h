#pragma once

#include <QObject>
#include <QPointF>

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

Q_SIGNALS:
    void zoomLevelChanged(double zoom);
    void panOffsetChanged(QPointF offset);

private:
    double m_zoomLevel = 1.0;
    QPointF m_panOffset;
};

} // namespace duvuved
