#pragma once

#include "specimens/flora/FloraSpeciesEntry.h"

#include <QSet>
#include <QWidget>

class QLabel;

namespace duvuved {

class ActionButton;
class Chip;
class Messages;
class SpecimenChipRow;

// One species in the flora specimen list: its name and group, the total of their areas, a
// button that removes all its specimens, and a chip per specimen with its own delete cross.
class FloraSpecimenEntry : public QWidget
{
    Q_OBJECT
public:
    FloraSpecimenEntry(const Messages &messages, QWidget *parent = nullptr);

    // `groupName` is the name shown under the species; `crossing` lists the specimens whose
    // outline crosses itself, whose chips carry a warning.
    void setEntry(const FloraSpeciesEntry &entry, const QString &groupName,
                  const QSet<QString> &crossing = {});
    const FloraSpeciesEntry &entry() const { return m_entry; }
    // A line above the entry, between it and the one before.
    void setDivider(bool divider);

    QLabel *nameLabel() const { return m_name; }
    QLabel *groupLabel() const { return m_group; }
    Chip *areaChip() const { return m_area; }
    ActionButton *deleteButton() const { return m_delete; }
    SpecimenChipRow *chipRow() const { return m_chips; }

    void retranslate();

Q_SIGNALS:
    void deleteEntryRequested();
    void deleteSpecimenRequested(const QString &id);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshChips();

    const Messages &m_messages;
    FloraSpeciesEntry m_entry;
    QSet<QString> m_crossing;
    QLabel *m_name;
    QLabel *m_group;
    Chip *m_area;
    ActionButton *m_delete;
    SpecimenChipRow *m_chips;
    bool m_divider = false;
};

} // namespace duvuved
