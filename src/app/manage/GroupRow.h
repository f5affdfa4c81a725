#pragma once

#include "ColorPicker.h"
#include "species/SpeciesGroup.h"

#include <QWidget>

class QLineEdit;

namespace duvuved {

class ActionButton;
class ColorButton;
class Messages;

// One group of the groups tab. Shown: its disc, name, "Custom" chip, description, species
// count, edit and delete. Edited: name, one-line description, colour, confirm and cancel. The
// form's content is the editor's; the row reports each change.
class GroupRow : public QWidget
{
    Q_OBJECT
public:
    struct Form
    {
        QString name;
        QString description;
        QString color = QStringLiteral("#808080");
        bool operator==(const Form &) const = default;
    };

    // A row showing `group`.
    GroupRow(const Messages &messages, const SpeciesGroup &group, bool custom, int speciesCount,
             QWidget *parent = nullptr);
    // A row editing `group` with `form`.
    GroupRow(const Messages &messages, const SpeciesGroup &group, const Form &form,
             const ColorPicker &picker, QWidget *parent = nullptr);

    QString groupId() const { return m_groupId; }
    ActionButton *editButton() const { return m_edit; }
    ActionButton *deleteButton() const { return m_delete; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *descriptionField() const { return m_description; }
    ColorButton *colorButton() const { return m_color; }
    ActionButton *confirmButton() const { return m_confirm; }
    ActionButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void editRequested();
    void deleteRequested();
    void formEdited(const duvuved::GroupRow::Form &form);
    void confirmed();
    void cancelled();

private:
    Form currentForm() const;

    QString m_groupId;
    ActionButton *m_edit = nullptr;
    ActionButton *m_delete = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_description = nullptr;
    ColorButton *m_color = nullptr;
    ActionButton *m_confirm = nullptr;
    ActionButton *m_cancel = nullptr;
};

} // namespace duvuved
