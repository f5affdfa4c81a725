#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace duvuved {

class ImageProvider;
class Messages;
class NavigatorThumbnail;
class ZoomProvider;

// A floating thumbnail of the whole photo with the visible region marked, for moving the view
// when zoomed in. It lives in the main window (its parent), opens by itself when the zoom
// exceeds 120 % and can be closed only once the zoom is back at or below 120 %.
class Navigator : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kShowAbove = 1.2;

    Navigator(const Messages &messages, ImageProvider &image, ZoomProvider &zoom,
              QWidget *parent = nullptr);

    // The navigator's own visibility, whatever the image; shown on screen only with an image.
    bool isOpen() const { return m_open; }
    // Top-left corner in window pixels; (0, 0) until first placed.
    QPoint panelPosition() const { return m_position; }
    bool isDraggingPanel() const { return m_dragging; }
    // Window parent to live in; the canvas hands over its window once it has one.
    void attachToWindow(QWidget *window);
    // A control the navigator's own placements keep clear of: when it is placed by itself (first
    // shown, or the window made smaller) over that control, it goes up above it. A drag by the
    // user still puts it anywhere the drag bounds allow.
    void keepClearOf(QWidget *other);

    QToolButton *closeButton() const { return m_close; }
    QWidget *header() const { return m_header; }
    NavigatorThumbnail *thumbnail() const { return m_thumbnail; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void zoomChanged();
    void updateShown();
    void moveTo(QPoint position);
    QPoint clampedToWindow(QPoint position) const;
    QPoint clearOfControl(QPoint position) const;
    void placeAfterResize();
    QSize windowSize() const;
    void retranslate();

    const Messages &m_messages;
    ImageProvider &m_image;
    ZoomProvider &m_zoom;
    QWidget *m_header;
    QToolButton *m_close;
    QWidget *m_frame = nullptr;
    NavigatorThumbnail *m_thumbnail;
    bool m_open = false;
    QPoint m_position;
    bool m_dragging = false;
    QPoint m_lastGlobal;
    QPointer<QWidget> m_clearOf;
};

} // namespace duvuved
