#pragma once

#include <QWidget>

class QLabel;

namespace duvuved {

class ActionButton;
class ImageProvider;
class Messages;

// What the canvas says while no photo is shown: a large photo icon, a button that opens one,
// that a photo can be dropped on the window, and the keyboard shortcut that opens one. It
// floats centred over `host` (the canvas area) and goes the moment a photo is shown.
class EmptyCanvasHint : public QWidget
{
    Q_OBJECT
public:
    EmptyCanvasHint(const Messages &messages, const ImageProvider &image, QWidget *host);

    ActionButton *openButton() const { return m_open; }
    QLabel *dropLabel() const { return m_drop; }
    QLabel *shortcutLabel() const { return m_shortcut; }

Q_SIGNALS:
    // The button was clicked: the photo is asked for the way the image section asks.
    void openRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void drawIcon();
    void follow();
    void place();
    void retranslate();

    const Messages &m_messages;
    const ImageProvider &m_image;
    QLabel *m_icon;
    ActionButton *m_open;
    QLabel *m_drop;
    QLabel *m_shortcut;
};

} // namespace duvuved
