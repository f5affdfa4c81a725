#pragma once

#include "specimens/SpeciesEntry.h"

#include <QSet>
#include <QWidget>

class QLabel;

namespace duvuved {

class ActionButton;
class Chip;
class Messages;
class SpecimenChipRow;
struct SpecimenKind;

// One species in a specimen list: its name and group, a chip with the entry's total (the
// number of individuals, or the sum of the areas), a button that removes all its specimens,
// and a chip per specimen with its own delete cross.
class SpecimenEntry : public QWidget
{
    Q_OBJECT
public:
    SpecimenEntry(const SpecimenKind &kind, const Messages &messages, QWidget *parent = nullptr);

    // `groupName` is the name shown under the species; `crossing` lists the specimens whose
    // outline crosses itself, whose chips carry a warning.
    void setEntry(const SpeciesEntry &entry, const QString &groupName,
                  const QSet<QString> &crossing = {});
    const SpeciesEntry &entry() const { return m_entry; }
    // A line above the entry, between it and the one before.
    void setDivider(bool divider);

    QLabel *nameLabel() const { return m_name; }
    QLabel *groupLabel() const { return m_group; }
    Chip *totalChip() const { return m_total; }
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

    const SpecimenKind &m_kind;
    const Messages &m_messages;
    SpeciesEntry m_entry;
    QSet<QString> m_crossing;
    QLabel *m_name;
    QLabel *m_group;
    Chip *m_total;
    ActionButton *m_delete;
    SpecimenChipRow *m_chips;
    bool m_divider = false;
};

} // namespace duvuved
