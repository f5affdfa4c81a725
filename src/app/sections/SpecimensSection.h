#pragma once

#include "app/sidepanel/SectionBody.h"
#include "specimens/OutlineCrossings.h"
#include "specimens/Specimen.h"

#include <QList>

class QLabel;
class QVBoxLayout;

namespace duvuved {

class Messages;
class SpecimenEntry;
class SpeciesProvider;
class SpecimenProvider;
struct SpecimenKind;

// The body of a kind's Specimens section: the recorded specimens of that kind, one entry per
// species of a group in the order they were first recorded, each with its total (individuals
// or areas), a button that removes the whole entry as one undo step and a chip per specimen
// that removes that one. Without specimens of the kind it says how to record some. Its header
// shows the number of specimens of the kind.
//
// Entries are reused in place, so recording one more specimen changes one entry, not the list.
class SpecimensSection : public SectionBody
{
    Q_OBJECT
public:
    SpecimensSection(SpecimenType type, const Messages &messages, SpeciesProvider &species,
                     SpecimenProvider &specimens, QWidget *parent = nullptr);

    SectionHeading heading() const override;
    const QList<SpecimenEntry *> &entries() const { return m_entries; }
    QLabel *emptyText() const { return m_empty; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    SpecimenEntry *addEntry();
    void removeEntry(const QStringList &ids);
    void removeSpecimen(const QString &id);
    int count() const;

    const SpecimenKind &m_kind;
    const Messages &m_messages;
    OutlineCrossings m_crossings;
    SpeciesProvider &m_species;
    SpecimenProvider &m_specimens;
    QLabel *m_empty;
    QVBoxLayout *m_list;
    QList<SpecimenEntry *> m_entries;
    int m_shownCount = -1;
};

} // namespace duvuved
