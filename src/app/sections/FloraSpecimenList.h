#pragma once

#include "app/sidepanel/SectionBody.h"
#include "specimens/OutlineCrossings.h"

#include <QList>

class QLabel;
class QVBoxLayout;

namespace duvuved {

class FloraSpecimenEntry;
class Messages;
class SpeciesProvider;
class SpecimenProvider;

// The body of the Flora Specimens section: the recorded flora specimens, one entry per species
// of a group in the order they were first drawn, each with the total of its areas, a button that
// removes the whole entry as one undo step and a chip per specimen that removes that one. Without
// flora specimens it says how to draw some. Its header shows the number of flora specimens.
//
// Entries are reused in place, so drawing one more outline changes one entry, not the list.
class FloraSpecimenList : public SectionBody
{
    Q_OBJECT
public:
    FloraSpecimenList(const Messages &messages, SpeciesProvider &species,
                      SpecimenProvider &specimens, QWidget *parent = nullptr);

    SectionHeading heading() const override;
    const QList<FloraSpecimenEntry *> &entries() const { return m_entries; }
    QLabel *emptyText() const { return m_empty; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void removeEntry(const QStringList &ids);
    void removeSpecimen(const QString &id);
    int floraCount() const;

    const Messages &m_messages;
    OutlineCrossings m_crossings;
    SpeciesProvider &m_species;
    SpecimenProvider &m_specimens;
    QLabel *m_empty;
    QVBoxLayout *m_list;
    QList<FloraSpecimenEntry *> m_entries;
    int m_shownCount = -1;
};

} // namespace duvuved
