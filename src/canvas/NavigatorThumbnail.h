#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace duvuved {

class ImageProvider;
class ZoomProvider;

// The navigator's picture of the whole photo with the visible region marked. A press outside
// the marked region centres the view there; a press inside it drags the view along.
class NavigatorThumbnail : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLongSide = 150;

    NavigatorThumbnail(ImageProvider &image, ZoomProvider &zoom, QWidget *parent = nullptr);

    // 150 px on the photo's longer side, the other side in proportion (whole pixels).
    QSize thumbnailSize() const { return m_size; }
    // The visible region as last drawn, in thumbnail pixels.
    QRectF viewportRect() const { return m_viewport; }
    bool isDraggingViewport() const { return m_dragging; }
    // The visible region for the current view (what the next paint will mark).
    QRectF computeViewportRect() const;

    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void imageChanged();
    QSizeF surfaceSize() const;
    void endDrag();

    ImageProvider &m_image;
    ZoomProvider &m_zoom;
    QSize m_size;
    QImage m_picture; // the photo at the thumbnail size, made once per image when first shown
    QRectF m_viewport;
    bool m_dragging = false;
    QPointF m_lastPos;
};

} // namespace duvuved
