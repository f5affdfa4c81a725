#pragma once

#include "app/sidepanel/SectionBody.h"

class QFrame;
class QLabel;

namespace duvuved {

class Messages;
class Notice;
class SelectField;
class SpeciesProvider;
class SpecimenProvider;

// The body of the Fauna Species section: the taxonomic group and the species the next clicks
// on the photo mark, chosen from the catalog's fauna groups and that group's species. Choosing a
// group clears the species. Once both are chosen a notice names them, and the template the store
// made from them is shown below. The header's icon turns to the success colour with a check mark
// once both are chosen.
class FaunaSpeciesSection : public SectionBody
{
    Q_OBJECT
public:
    FaunaSpeciesSection(const Messages &messages, SpeciesProvider &species,
                        SpecimenProvider &specimens, QWidget *parent = nullptr);

    SectionHeading heading() const override;

    SelectField *groupField() const { return m_group; }
    SelectField *speciesField() const { return m_speciesField; }
    Notice *readyNotice() const { return m_ready; }
    QFrame *currentBox() const { return m_current; }
    QLabel *currentGroup() const { return m_currentGroup; }
    QLabel *currentSpecies() const { return m_currentSpecies; }

protected:
    void changeEvent(QEvent *event) override;

private:
    bool bothChosen() const;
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
    Notice *m_ready;
    QFrame *m_current;
    QLabel *m_currentTitle;
    QLabel *m_currentGroup;
    QLabel *m_currentSpecies;
    bool m_shownChosen = false;
};

} // namespace duvuved
