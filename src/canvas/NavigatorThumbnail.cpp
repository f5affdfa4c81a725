/*
 * Shows the photo scaled so its long side is kLongSide pixels, with a blue rectangle over the part
 * of the surface the view shows. The scaled picture is made lazily in paintEvent and dropped
 * whenever the image or its pixels change. Thumbnail pixels map to surface units through m_size
 * over the surface size; zoom z and pan p place the view, which shows surface x from −p/z across
 * width/z. A click outside the rectangle centres the view on that point, and a drag inside it
 * pans.
 */
#include "NavigatorThumbnail.h"

#include "CanvasColors.h"
#include "CanvasLogging.h"
#include "ImageProvider.h"
#include "ImagePyramid.h"
#include "ZoomProvider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace duvuved {

NavigatorThumbnail::NavigatorThumbnail(ImageProvider &image, ZoomProvider &zoom, QWidget *parent)
    : QWidget(parent), m_image(image), m_zoom(zoom)
{
    setCursor(Qt::OpenHandCursor);
    connect(&m_image, &ImageProvider::imageChanged, this, &NavigatorThumbnail::imageChanged);
    connect(&m_image, &ImageProvider::imagePixelsChanged, this, &NavigatorThumbnail::imageChanged);
    connect(&m_image, &ImageProvider::imageInfoChanged, this, qOverload<>(&QWidget::update));
    connect(&m_image, &ImageProvider::imageRotationChanged, this, qOverload<>(&QWidget::update));
    connect(&m_zoom, &ZoomProvider::zoomLevelChanged, this, qOverload<>(&QWidget::update));
    connect(&m_zoom, &ZoomProvider::panOffsetChanged, this, qOverload<>(&QWidget::update));
    imageChanged();
}

void NavigatorThumbnail::imageChanged()
{
    const auto pyramid = m_image.imagePyramid();
    // Clearing the picture makes the next paint scale it again from the current pyramid.
    m_picture = QImage();
    m_size = QSize(kLongSide, kLongSide);
    if (pyramid && !pyramid->size().isEmpty()) {
        const double aspect = double(pyramid->size().width()) / pyramid->size().height();
        // A 4000×3000 photo has aspect 1.333, so it gets kLongSide wide and round(kLongSide ×
        // 0.75) high.
        m_size = aspect >= 1.0 ? QSize(kLongSide, int(std::lround(kLongSide / aspect)))
                               : QSize(int(std::lround(kLongSide * aspect)), kLongSide);
        // Very thin photos could round a side to 0; this keeps each side at least 1.
        m_size = m_size.expandedTo(QSize(1, 1));
    }
    setFixedSize(m_size);
    // The fixed size changes the size hint the navigator's frame lays out from.
    updateGeometry();
    update();
}

QSizeF NavigatorThumbnail::surfaceSize() const
{
    const auto &info = m_image.imageInfo();
    // With no image info the size is empty, and the viewport and clicks do nothing.
    return info ? QSizeF(info->width, info->height) : QSizeF();
}

QRectF NavigatorThumbnail::computeViewportRect() const
{
    const QSizeF surface = surfaceSize();
    if (surface.isEmpty())
        return {};
    const double z = m_zoom.zoomLevel();
    const QPointF p = m_zoom.panOffset();
    const double sx = m_size.width() / surface.width();
    const double sy = m_size.height() / surface.height();
    // Example: a 1000×800 surface, a 200×160 thumbnail, z = 2 and p = (−500, −400) give the
    // rectangle (50, 40, 100, 80).
    return QRectF(-p.x() / z * sx, -p.y() / z * sy, surface.width() / z * sx,
                  surface.height() / z * sy);
}

void NavigatorThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), canvasBackgroundColor());
    // Scaled when first shown: the navigator opens only when zoomed in, long after loading.
    const auto pyramid = m_image.imagePyramid();
    if (m_picture.isNull() && pyramid && !pyramid->size().isEmpty()) {
        const double scale =
            double(kLongSide) / std::max(pyramid->size().width(), pyramid->size().height());
        m_picture = pyramid->levelFor(scale).scaled(m_size, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
    }
    if (m_picture.isNull()) {
        // Without an image an empty thumbnail is expected, so only a failed scale is logged.
        if (m_image.hasImage())
            qCWarning(lcCanvas) << "Error drawing thumbnail:"
                                << "the photo could not be scaled";
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double rotation = m_image.imageRotation();
    if (rotation != 0.0) {
        painter.save();
        // Rotates about the thumbnail's centre; the viewport rectangle below is drawn unrotated.
        painter.translate(m_size.width() / 2.0, m_size.height() / 2.0);
        painter.rotate(rotation);
        painter.drawImage(QPointF(-m_size.width() / 2.0, -m_size.height() / 2.0), m_picture);
        painter.restore();
    } else {
        painter.drawImage(QPointF(0, 0), m_picture);
    }
    // Cached for hit tests in mousePressEvent, which sees an empty rectangle until the first
    // paint.
    m_viewport = computeViewportRect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 123, 255, int(0.8 * 255)), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_viewport);
}

void NavigatorThumbnail::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF pos = event->position();
    // A press on the rectangle starts a drag and does not move the view.
    if (m_viewport.contains(pos)) {
        m_dragging = true;
        m_lastPos = pos;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    const QSizeF surface = surfaceSize();
    if (surface.isEmpty())
        return;
    const double z = m_zoom.zoomLevel();
    const double X = pos.x() / m_size.width() * surface.width();
    const double Y = pos.y() / m_size.height() * surface.height();
    // Puts the clicked point in the middle of the view. With a 1000×800 surface, a 200×160
    // thumbnail and z = 2, a click at (100, 80) gives X = 500, Y = 400 and pan (−500, −400).
    m_zoom.setPanOffset(QPointF(surface.width() / 2 - X * z, surface.height() / 2 - Y * z));
}

void NavigatorThumbnail::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF pos = event->position();
    // Leaving the thumbnail ends the drag, as releasing does.
    if (!rect().contains(pos.toPoint()) || !(event->buttons() & Qt::LeftButton)) {
        endDrag();
        return;
    }
    const QSizeF surface = surfaceSize();
    if (surface.isEmpty())
        return;
    const double du = pos.x() - m_lastPos.x();
    const double dv = pos.y() - m_lastPos.y();
    m_lastPos = pos;
    const double z = m_zoom.zoomLevel();
    const QPointF p = m_zoom.panOffset();
    // A thumbnail movement becomes surface units times z, and the pan moves the opposite way. For
    // example, du = 10 at a ratio of 5 and z = 2 lowers p.x by 100.
    m_zoom.setPanOffset(QPointF(p.x() - du * (surface.width() / m_size.width()) * z,
                                p.y() - dv * (surface.height() / m_size.height()) * z));
}

void NavigatorThumbnail::mouseReleaseEvent(QMouseEvent *)
{
    endDrag();
}

void NavigatorThumbnail::leaveEvent(QEvent *)
{
    endDrag();
}

void NavigatorThumbnail::endDrag()
{
    // Release and leave both land here, so a second call does nothing.
    if (!m_dragging)
        return;
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
}

} // namespace duvuved
