#pragma once

#include "app/sidepanel/SectionBody.h"

class QFrame;
class QLabel;

namespace duvuved {

class DrawingToolSelector;
class Messages;
class Notice;
class SelectField;
class SpeciesProvider;
class SpecimenProvider;

// The body of the Flora Species & Tools section: the flora group and species the next
// outlines are recorded as, and once the scale is calibrated and both are chosen, the drawing
// tools and how to use them. Choosing a group clears the species. Before calibration a
// warning says it is needed first. The header turns to the success colour with a check mark
// once everything is ready for drawing.
class FloraSpeciesSection : public SectionBody
{
    Q_OBJECT
public:
    FloraSpeciesSection(const Messages &messages, SpeciesProvider &species,
                        SpecimenProvider &specimens, QWidget *parent = nullptr);

    SectionHeading heading() const override;

    SelectField *groupField() const { return m_group; }
    SelectField *speciesField() const { return m_speciesField; }
    Notice *calibrationNotice() const { return m_calibration; }
    Notice *chooseNotice() const { return m_choose; }
    Notice *readyNotice() const { return m_ready; }
    DrawingToolSelector *toolSelector() const { return m_tools; }
    QFrame *instructionsBox() const { return m_instructions; }

protected:
    void changeEvent(QEvent *event) override;

private:
    bool chosen() const;
    bool ready() const;
    void refresh();
    void refreshGroups();
    void refreshSpecies();
    void retranslate();

    const Messages &m_messages;
    SpeciesProvider &m_species;
    SpecimenProvider &m_specimens;
    QLabel *m_heading;
    SelectField *m_group;
    SelectField *m_speciesField;
    Notice *m_calibration;
    Notice *m_choose;
    Notice *m_ready;
    QFrame *m_divider;
    DrawingToolSelector *m_tools;
    QFrame *m_instructions;
    QLabel *m_instructionsText;
    bool m_shownReady = false;
};

} // namespace duvuved
