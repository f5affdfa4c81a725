#pragma once

#include "app/sidepanel/SectionBody.h"
#include "specimens/Specimen.h"

class QFrame;
class QLabel;

namespace duvuved {

class CurrentSpecimenBox;
class DrawingInstructions;
class DrawingToolSelector;
class Messages;
class Notice;
class SelectField;
class SpeciesProvider;
class SpecimenProvider;
struct SpecimenKind;

// The body of a kind's Species section: the taxonomic group and the species the next
// specimens are recorded as, chosen from the catalog's groups of the kind and that group's
// species. Choosing a group clears the species. The kind is ready once both are chosen (and,
// for outlines, once the scale is calibrated); then a notice names the choice. The header's icon
// turns to the success colour with a check mark once the kind is ready.
//
// Markers show the template the store made of the choice below. Outlines first ask for the
// calibration, then for the choice, and once ready show the drawing tools and how to use them.
class SpeciesSection : public SectionBody
{
    Q_OBJECT
public:
    SpeciesSection(SpecimenType type, const Messages &messages, SpeciesProvider &species,
                   SpecimenProvider &specimens, QWidget *parent = nullptr);

    SectionHeading heading() const override;

    SelectField *groupField() const { return m_group; }
    SelectField *speciesField() const { return m_speciesField; }
    Notice *readyNotice() const { return m_ready; }
    // Markers only (null for outlines).
    CurrentSpecimenBox *currentBox() const { return m_current; }
    // Outlines only (null for markers).
    Notice *calibrationNotice() const { return m_calibration; }
    Notice *chooseNotice() const { return m_choose; }
    DrawingToolSelector *toolSelector() const { return m_tools; }
    DrawingInstructions *instructionsBox() const { return m_instructions; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void addOutlineParts(const Messages &messages, SpecimenProvider &specimens);
    bool chosen() const;
    bool ready() const;
    void refresh();
    void refreshGroups();
    void refreshSpecies();
    void retranslate();

    const SpecimenKind &m_kind;
    const Messages &m_messages;
    SpeciesProvider &m_species;
    SpecimenProvider &m_specimens;
    QLabel *m_heading;
    SelectField *m_group;
    SelectField *m_speciesField;
    Notice *m_ready;
    CurrentSpecimenBox *m_current = nullptr;
    Notice *m_calibration = nullptr;
    Notice *m_choose = nullptr;
    QFrame *m_divider = nullptr;
    DrawingToolSelector *m_tools = nullptr;
    DrawingInstructions *m_instructions = nullptr;
    bool m_shownReady = false;
};

} // namespace duvuved
