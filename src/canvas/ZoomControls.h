#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

namespace duvuved {

class ImageProvider;
class Messages;
class ZoomProvider;

// The zoom row of the toolbar: percentage, zoom out, slider, zoom in, reset. The buttons and
// the slider work between 50 % and 500 %; below 50 % (reached with the keys) the slider rests
// at its minimum and zoom out is disabled.
class ZoomControls : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kMinControlZoom = 0.5;

    ZoomControls(const Messages &messages, ZoomProvider &zoom, ImageProvider &image,
                 QWidget *parent = nullptr);

    QLabel *percentageLabel() const { return m_label; }
    QToolButton *zoomOutButton() const { return m_out; }
    QSlider *slider() const { return m_slider; }
    QToolButton *zoomInButton() const { return m_in; }
    QToolButton *resetButton() const { return m_reset; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void refresh();
    void sliderMoved(int tenths);

    const Messages &m_messages;
    ZoomProvider &m_zoom;
    ImageProvider &m_image;
    QLabel *m_label;
    QToolButton *m_out;
    QSlider *m_slider;
    QToolButton *m_in;
    QToolButton *m_reset;
};

} // namespace duvuved
