#pragma once

#include "app/sidepanel/SectionBody.h"

class QFrame;
class QLabel;

namespace duvuved {

class ActionButton;
class Chip;
class ImageProvider;
class Messages;
class Notice;
class ScaleLengthField;
class SelectionProvider;
class SpecimenProvider;
class SymbolLabel;

// The body of the Scale Calibration section: the reference length, the line drawn so far with
// the scale it gives, the buttons that start, stop and clear drawing and complete the
// calibration, and once calibrated the scale in force with a button to start again. It keeps
// nothing of its own: all it shows and changes is the store's calibration. Lengths are shown in
// the photo's own pixels, whatever the window size the photo was opened at; the store keeps
// them on the drawing surface. A quadrat fitted to the frame's corners and locked offers the
// other way: areas measured through the frame's plane.
class ScaleCalibrationSection : public SectionBody
{
    Q_OBJECT
public:
    ScaleCalibrationSection(const Messages &messages, SpecimenProvider &specimens,
                            const ImageProvider &image, const SelectionProvider &selection,
                            QWidget *parent = nullptr);

    SectionHeading heading() const override;

    Notice *introNotice() const { return m_intro; }
    ScaleLengthField *lengthField() const { return m_length; }
    QFrame *lineBox() const { return m_lineBox; }
    QLabel *lineText() const { return m_lineText; }
    Chip *drawingChip() const { return m_drawingChip; }
    QLabel *lineScale() const { return m_lineScale; }
    Notice *drawingNotice() const { return m_drawingNotice; }
    ActionButton *stopButton() const { return m_stop; }
    ActionButton *continueButton() const { return m_continue; }
    ActionButton *clearButton() const { return m_clear; }
    QWidget *lineButtons() const { return m_lineButtons; }
    ActionButton *startButton() const { return m_start; }
    ActionButton *completeButton() const { return m_complete; }
    ActionButton *useFrameButton() const { return m_useFrame; }
    QLabel *useFrameHint() const { return m_useFrameHint; }
    QFrame *calibratedBox() const { return m_calibratedBox; }
    QLabel *calibratedLine() const { return m_calibratedLine; }
    QLabel *calibratedFactor() const { return m_calibratedFactor; }
    ActionButton *recalibrateButton() const { return m_recalibrate; }
    QFrame *tipsBox() const { return m_tipsBox; }
    SymbolLabel *tipsTitle() const { return m_tipsTitle; }

    // The photo's pixels per centimetre while calibrated with a line; 0 otherwise.
    double scaleFactor() const;
    // The photo's pixels per surface pixel; 1 without a photo.
    double photoScale() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildLineBox();
    void buildButtons();
    void buildCalibratedBox();
    void refresh();
    void retranslate();

    const Messages &m_messages;
    SpecimenProvider &m_specimens;
    const ImageProvider &m_image;
    const SelectionProvider &m_selection;
    Notice *m_intro;
    ActionButton *m_useFrame = nullptr;
    QLabel *m_useFrameHint = nullptr;
    QLabel *m_lengthTitle;
    ScaleLengthField *m_length;
    QLabel *m_drawingTitle;
    QFrame *m_lineBox;
    QLabel *m_lineText;
    Chip *m_drawingChip;
    QLabel *m_lineScale;
    Notice *m_drawingNotice;
    QWidget *m_lineButtons;
    ActionButton *m_stop;
    ActionButton *m_continue;
    ActionButton *m_clear;
    ActionButton *m_start;
    ActionButton *m_complete;
    QFrame *m_calibratedBox;
    QLabel *m_calibratedTitle;
    QLabel *m_calibratedLine;
    QLabel *m_calibratedFactor;
    ActionButton *m_recalibrate;
    QFrame *m_tipsBox;
    SymbolLabel *m_tipsTitle;
    QLabel *m_tips;
    bool m_shownCalibrated = false;
};

} // namespace duvuved
