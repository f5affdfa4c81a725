/*
 * Builds a species row on top of CatalogRow in one of two modes. The shown mode has the group's
 * colour disc, the name, the custom flag and a localized group caption. The edit mode has a name
 * field and a group combo box. In edit mode, each user change to the name or the group rebuilds a
 * Form from the widgets, decides again whether confirm is allowed, and emits formEdited.
 */
#include "SpeciesRow.h"

#include "ColorPicker.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace duvuved {

void SpeciesRow::fillGroups(QComboBox *box, const QList<SpeciesGroup> &groups, int discSize)
{
    // Each item keeps the group id as its user data, so findData and currentData can map between
    // ids and indexes. A group without an id stores an empty string.
    for (const SpeciesGroup &group : groups)
        box->addItem(QIcon(colorDisc(group.color, discSize)), group.name,
                     group.id.value_or(QString()));
}

SpeciesRow::SpeciesRow(const Messages &messages, const Species &species,
                       const std::optional<SpeciesGroup> &group, bool custom, QWidget *parent)
    : CatalogRow(species.id.value_or(QString()), parent)
{
    // "Unknown Group" is a fixed text in both languages.
    buildShown(messages, group ? group->color : QStringLiteral("#808080"), 16, species.name, custom,
               messages.text(
                   QStringLiteral("speciesManager.species.group"),
                   {{QStringLiteral("0"), group ? group->name : QStringLiteral("Unknown Group")}}));
}

SpeciesRow::SpeciesRow(const Messages &messages, const Species &species, const Form &form,
                       const QList<SpeciesGroup> &groups, QWidget *parent)
    : CatalogRow(species.id.value_or(QString()), parent)
{
    QHBoxLayout *row =
        startEdited(messages, form.name, QStringLiteral("speciesManager.species.namePlaceholder"));
    m_group = new QComboBox(this);
    fillGroups(m_group, groups, 12);
    // findData returns -1 for an id that is not in the list, and -1 is also used when there is no
    // id. Either way the box starts with nothing selected, so confirm starts disabled.
    m_group->setCurrentIndex(form.groupId ? m_group->findData(*form.groupId) : -1);
    row->addWidget(m_group, 2);
    finishEdited(row);

    const auto edited = [this] {
        const Form now = currentForm();
        // Confirm needs a name that is not blank after trimming and a chosen group. For example, a
        // name of "  " with a group trims to empty and keeps confirm disabled.
        confirmButton()->setEnabled(!now.name.trimmed().isEmpty() && now.groupId);
        Q_EMIT formEdited(now);
    };
    // The starting state repeats the lambda's test, because the lambda only runs after a user
    // edit.
    confirmButton()->setEnabled(!form.name.trimmed().isEmpty() && m_group->currentIndex() >= 0);
    // textEdited and activated fire only on user action, so the setup above emits no formEdited.
    connect(nameField(), &QLineEdit::textEdited, this, edited);
    connect(m_group, &QComboBox::activated, this, edited);
}

SpeciesRow::Form SpeciesRow::currentForm() const
{
    Form form{nameField()->text(), std::nullopt};
    // An index of -1 means no group is chosen, and groupId stays nullopt.
    if (m_group->currentIndex() >= 0)
        form.groupId = m_group->currentData().toString();
    return form;
}

} // namespace duvuved
