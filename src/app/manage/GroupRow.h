#pragma once

#include "CatalogRow.h"
#include "ColorPicker.h"
#include "species/SpeciesGroup.h"

namespace duvuved {

class ColorButton;

// One group of the groups tab. Shown: its disc, name, "Custom" chip,
// description, species count, edit and delete. Edited: name, one-line
// description, colour, confirm and cancel. The form's content is the editor's;
// the row reports each change.
class GroupRow : public CatalogRow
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

    QString groupId() const { return id(); }
    QLineEdit *descriptionField() const { return m_description; }
    ColorButton *colorButton() const { return m_color; }

Q_SIGNALS:
    void formEdited(const duvuved::GroupRow::Form &form);

private:
    Form currentForm() const;

    QLineEdit *m_description = nullptr;
    ColorButton *m_color = nullptr;
};

} // namespace duvuved
