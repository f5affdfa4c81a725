#pragma once

#include <QTimer>
#include <QWidget>

namespace duvuved {

class ImageProvider;
class Messages;

// A small badge at the top of the canvas while a photo decodes on the worker: a turning arc and
// "Loading the full photo…". It shows that the window is at work, and that the photo on screen
// is a preview.
class PhotoLoadingBadge : public QWidget
{
    Q_OBJECT
public:
    PhotoLoadingBadge(const Messages &messages, ImageProvider &image, QWidget *canvas);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setLoading(bool loading);
    void place();

    const Messages &m_messages;
    QTimer m_turn;
    int m_angle = 0;
};

} // namespace duvuved
