#pragma once

#include "species/Species.h"
#include "species/SpeciesGroup.h"

#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;

namespace duvuved {

class ActionButton;
class Messages;

// One species of the species tab. Shown: the disc of its group, name, "Custom" chip, its
// group's name, edit and delete. Edited: name, group, confirm and cancel.
class SpeciesRow : public QWidget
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

    QString speciesId() const { return m_speciesId; }
    ActionButton *editButton() const { return m_edit; }
    ActionButton *deleteButton() const { return m_delete; }
    QLineEdit *nameField() const { return m_name; }
    QComboBox *groupSelector() const { return m_group; }
    ActionButton *confirmButton() const { return m_confirm; }
    ActionButton *cancelButton() const { return m_cancel; }

    // Fills `box` with the groups, each with a disc of `disc` px, holding their ids.
    static void fillGroups(QComboBox *box, const QList<SpeciesGroup> &groups, int disc);

Q_SIGNALS:
    void editRequested();
    void deleteRequested();
    void formEdited(const duvuved::SpeciesRow::Form &form);
    void confirmed();
    void cancelled();

private:
    Form currentForm() const;

    QString m_speciesId;
    ActionButton *m_edit = nullptr;
    ActionButton *m_delete = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_group = nullptr;
    ActionButton *m_confirm = nullptr;
    ActionButton *m_cancel = nullptr;
};

} // namespace duvuved
