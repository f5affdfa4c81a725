#pragma once

#include "app/sidepanel/SectionBody.h"

#include <QList>

class QLabel;
class QVBoxLayout;

namespace duvuved {

class FaunaSpecimenEntry;
class Messages;
class SpeciesProvider;
class SpecimenProvider;

// The body of the Fauna Specimens section: the recorded fauna specimens, one entry per species
// of a group in the order they were first marked, each with its count, a button that removes
// the whole entry as one undo step and a chip per specimen that removes that one. Without fauna
// specimens it says how to mark some. Its header shows the number of fauna specimens.
//
// Entries are reused in place, so marking one more animal changes one entry, not the list.
class FaunaSpecimenList : public SectionBody
{
    Q_OBJECT
public:
    FaunaSpecimenList(const Messages &messages, SpeciesProvider &species,
                      SpecimenProvider &specimens, QWidget *parent = nullptr);

    SectionHeading heading() const override;
    const QList<FaunaSpecimenEntry *> &entries() const { return m_entries; }
    QLabel *emptyText() const { return m_empty; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void removeEntry(const QStringList &ids);
    void removeSpecimen(const QString &id);
    int faunaCount() const;

    const Messages &m_messages;
    SpeciesProvider &m_species;
    SpecimenProvider &m_specimens;
    QLabel *m_empty;
    QVBoxLayout *m_list;
    QList<FaunaSpecimenEntry *> m_entries;
    int m_shownCount = -1;
};

} // namespace duvuved
