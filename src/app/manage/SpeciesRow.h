#pragma once

#include "CatalogRow.h"
#include "species/Species.h"
#include "species/SpeciesGroup.h"

#include <QList>

#include <optional>

class QComboBox;

namespace duvuved {

// One species of the species tab. Shown: the disc of its group, name, "Custom"
// chip, its group's name, edit and delete. Edited: name, group, confirm and
// cancel.
class SpeciesRow : public CatalogRow
{
    Q_OBJECT
public:
    struct Form
    {
        QString name;
        std::optional<QString> groupId;
        bool operator==(const Form &) const = default;
    };

    // A row showing `species` of `group` (none when its group is not found).
    SpeciesRow(const Messages &messages, const Species &species,
               const std::optional<SpeciesGroup> &group, bool custom, QWidget *parent = nullptr);
    // A row editing `species` with `form`, offering `groups`.
    SpeciesRow(const Messages &messages, const Species &species, const Form &form,
               const QList<SpeciesGroup> &groups, QWidget *parent = nullptr);

    QString speciesId() const { return id(); }
    QComboBox *groupSelector() const { return m_group; }

    // Fills `box` with the groups, each with a disc of `disc` px, holding their
    // ids.
    static void fillGroups(QComboBox *box, const QList<SpeciesGroup> &groups, int disc);

Q_SIGNALS:
    void formEdited(const duvuved::SpeciesRow::Form &form);

private:
    Form currentForm() const;

    QComboBox *m_group = nullptr;
};

} // namespace duvuved
