#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <QtGlobal>

#include <optional>

class QPainter;

namespace duvuved {

struct RenderContext;

// The pixels a layer keeps between frames for one view: device pixels over a rectangle of the
// widget, drawn for the surface→widget transform, the device's size and pixel ratio, the
// surface size, zoom and pan of a frame, and for a version of what the layer shows. A layer
// asks whether its pixels still hold the frame's view and content; if not it draws them afresh
// (all of them, or only what changed), then the frame shows them one to one.
class ViewCache
{
public:
    // Where and how a frame shows the surface.
    struct View
    {
        QTransform surfaceToWidget;
        QSize widgetSize; // the painted device, in widget pixels
        QSize deviceSize; // the same in device pixels
        double devicePixelRatio = 1.0;
        QSize surfaceSize;
        double zoom = 1.0;
        QPointF pan;
        // Widget pixels per canvas unit (RenderContext::screenScale): sizes meant as logical
        // pixels on the screen are divided by it.
        double screenScale = 0.0;

        // The view of the frame `context` paints; none outside painting. The painter's transform
        // is the surface→widget one the canvas set (see RenderContext): this is the one place
        // where a layer reads it.
        static std::optional<View> of(const RenderContext &context);
        // Canvas space → widget pixels: zoom, then pan, then the surface's transform.
        QTransform canvasToWidget() const;

        bool operator==(const View &) const = default;
    };

    // Whether the kept pixels were drawn for `view` and `content`.
    bool holds(const View &view, quint64 content) const
    {
        return m_view && m_content == content && *m_view == view;
    }
    // Takes `view` and `content` for the kept pixels, which now cover `widgetRect` (widget
    // pixels) with device pixels of `format`, left as they were when the size and format stay.
    // False, and no pixels, when the rectangle is empty or cannot be allocated.
    bool reset(const View &view, quint64 content, const QRect &widgetRect, QImage::Format format);
    // Forgets the view: the next frame draws afresh.
    void forget() { m_view.reset(); }

    const std::optional<View> &view() const { return m_view; }
    // The kept pixels at a ratio of 1, so a painter on them paints device pixels; null when none.
    QImage &pixels() { return m_pixels; }
    const QImage &pixels() const { return m_pixels; }
    bool isNull() const { return m_pixels.isNull(); }
    // The widget pixels they cover, and canvas space → their pixels.
    const QRect &widgetRect() const { return m_widgetRect; }
    const QTransform &canvasToPixels() const { return m_canvasToPixels; }

    // Shows the kept pixels one to one on the device at their place, or moved by `shift` widget
    // pixels. The painter's transform is left as it was; its clipping applies.
    void drawOn(QPainter &painter, QPointF shift = {});

private:
    std::optional<View> m_view;
    quint64 m_content = 0;
    QImage m_pixels;
    QRect m_widgetRect;
    QTransform m_canvasToPixels;
};

} // namespace duvuved
