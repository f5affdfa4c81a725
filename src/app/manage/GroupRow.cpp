/*
 * Builds one group row on top of CatalogRow in one of two forms. The shown row has the colour
 * disc, the name, the custom flag, the description and a species-count chip. The edited row has
 * name, description and colour inputs filled from the supplied form. On each change to any of the
 * three inputs, the edited row enables confirm only for a non-blank name and emits the whole
 * current form, so the editor that owns the form keeps its copy in step.
 */
#include "GroupRow.h"

#include "ColorButton.h"
#include "base/Messages.h"
#include "base/TextBounds.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Chip.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace duvuved {

// The row id falls back to an empty string when the group has no id.
GroupRow::GroupRow(const Messages &messages, const SpeciesGroup &group, bool custom,
                   int speciesCount, QWidget *parent)
    : CatalogRow(group.id.value_or(QString()), parent)
{
    // The count goes into the message under the speciesCount placeholder.
    auto *count = new Chip(messages.text(QStringLiteral("speciesManager.group.speciesCount"),
                                         {{QStringLiteral("speciesCount"), speciesCount}}),
                           this);
    count->setChipHeight(20);
    count->setFontPixelSize(12);
    buildShown(messages, group.color, 20, group.name, custom, group.description.value_or(QString()),
               count);
}

GroupRow::GroupRow(const Messages &messages, const SpeciesGroup &group, const Form &form,
                   const ColorPicker &picker, QWidget *parent)
    : CatalogRow(group.id.value_or(QString()), parent)
{
    // startEdited supplies the name field; the description added below takes three stretch parts
    // of the row, and the colour button keeps its natural width.
    QHBoxLayout *row =
        startEdited(messages, form.name, QStringLiteral("speciesManager.group.namePlaceholder"),
                    disc(group.color, 20, this));
    m_description = new QLineEdit(form.description, this);
    m_description->setMaxLength(int(kMaxTextLength));
    m_description->setPlaceholderText(
        messages.text(QStringLiteral("speciesManager.group.descriptionPlaceholder")));
    m_color = new ColorButton(QSize(32, 32), this);
    m_color->setColor(form.color);
    m_color->setColorPicker(picker);
    row->addWidget(m_description, 3);
    row->addWidget(m_color);
    finishEdited(row);
    // Sets confirm from the initial form, because the lambda below runs only on later edits; a
    // name of only spaces counts as empty.
    confirmButton()->setEnabled(!form.name.trimmed().isEmpty());

    // Reads the name from the field, not from a stored form, so the check follows what was typed.
    const auto edited = [this] {
        confirmButton()->setEnabled(!nameField()->text().trimmed().isEmpty());
        Q_EMIT formEdited(currentForm());
    };
    connect(nameField(), &QLineEdit::textEdited, this, edited);
    connect(m_description, &QLineEdit::textEdited, this, edited);
    connect(m_color, &ColorButton::colorChosen, this, edited);
}

GroupRow::Form GroupRow::currentForm() const
{
    // Built from the live widgets. It is called only from the edit lambda, which exists only in
    // the editing constructor, the only one that sets m_description and m_color.
    return {nameField()->text(), m_description->text(), m_color->color()};
}

} // namespace duvuved
