#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace duvuved {

class ActionButton;
class Messages;
class ScaleLengthField;
class SelectionProvider;

// The body of the Selection Area section: the button that locks or unlocks the quadrat
// rectangle (disabled while there is none), the choice to fit the quadrat to the frame's four
// corners with the frame's true size, and a hint on what to do next.
class SelectionAreaSection : public QWidget
{
    Q_OBJECT
public:
    SelectionAreaSection(const Messages &messages, SelectionProvider &selection,
                         QWidget *parent = nullptr);

    ActionButton *lockButton() const { return m_lock; }
    QLabel *hintLabel() const { return m_hint; }
    QCheckBox *fitCorners() const { return m_fitCorners; }
    ScaleLengthField *frameWidth() const { return m_frameWidth; }
    ScaleLengthField *frameHeight() const { return m_frameHeight; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    // The texts and controls that follow the holder's state.
    void refresh();
    // Shows the frame's state: the choice, the size fields and what may be changed.
    void showFrame();
    void fitToCorners(bool fit);
    void setFrameSide(Qt::Orientation side, double centimetres);

    const Messages &m_messages;
    SelectionProvider &m_selection;
    ActionButton *m_lock;
    QLabel *m_hint;
    QCheckBox *m_fitCorners;
    QWidget *m_sizeBox;
    QLabel *m_sizeTitle;
    ScaleLengthField *m_frameWidth;
    ScaleLengthField *m_frameHeight;
};

} // namespace duvuved
