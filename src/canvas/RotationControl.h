#pragma once

#include "base/WorkflowTypes.h"

#include <QWidget>

class QGraphicsOpacityEffect;
class QSlider;
class QToolButton;

namespace duvuved {

class ImageProvider;
class Messages;

// The floating panel that turns the photo while the quadrat is being placed: shown over the
// canvas in categories mode past the first step, while the selection is unlocked and not being
// dragged or drawn. It keeps its own copy of the angle, taken again from the image rotation
// whenever that changes.
class RotationControl : public QWidget
{
    Q_OBJECT
public:
    RotationControl(const Messages &messages, ImageProvider &image, QWidget *parent);

    // The showing conditions; the panel shows while all of them hold and it was not closed.
    void setConditions(AnalysisMode mode, WorkflowStep step, bool selectionLocked,
                       bool selectionBusy);
    bool conditionsHold() const { return m_conditionsHold; }
    double angle() const { return m_angle; }

    // A change made with the control: sets the copy and the image rotation, then tells the
    // holder of the selection, which removes an existing selection.
    void changeAngle(double degrees);

    QToolButton *closeButton() const { return m_close; }
    QToolButton *rotateLeftButton() const { return m_left; }
    QToolButton *rotateRightButton() const { return m_right; }
    QToolButton *resetButton() const { return m_reset; }
    QSlider *slider() const { return m_slider; }

Q_SIGNALS:
    void rotatedByUser(double degrees);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void syncFromImage();
    void showCopy();
    void updateShown();
    void reposition();

    const Messages &m_messages;
    ImageProvider &m_image;
    QToolButton *m_close;
    QToolButton *m_left;
    QSlider *m_slider;
    QToolButton *m_right;
    QToolButton *m_reset;
    QGraphicsOpacityEffect *m_opacity;
    double m_angle = 0.0;
    bool m_conditionsHold = false;
    bool m_dismissed = false;
};

} // namespace duvuved
