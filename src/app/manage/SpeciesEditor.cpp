/*
 * Implements the species tab on top of CatalogEditor. It lists the species of one species type's
 * groups, optionally narrowed to one group, and adds, edits and deletes them through
 * SpeciesProvider. Two forms are kept: m_speciesForm backs the add form, and m_editSpeciesForm
 * backs the one row being edited, whose id is m_editingId. Each catalog change or language change
 * refills the group filter and the form's group box, then rebuilds every row in refresh. refresh
 * recreates the edited row from m_editSpeciesForm, so typed values survive. Results are reported
 * as toasts.
 */
#include "SpeciesEditor.h"

#include "ColorPicker.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/DialogParts.h"
#include "base/widgets/Notice.h"
#include "base/widgets/SelectField.h"
#include "base/widgets/ThemedLabel.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

SpeciesEditor::SpeciesEditor(const Messages &messages, SpeciesProvider &species,
                             const SpecimenProvider &specimens, ToastProvider &toasts,
                             SpeciesType mode, QWidget *parent)
    : CatalogEditor(messages, parent), m_species(species), m_specimens(specimens), m_toasts(toasts),
      m_mode(mode)
{
    // The filter, a divider and the no-groups notice sit above the list that addList adds next.
    m_filterField = new SelectField(this);
    m_column->addWidget(m_filterField);
    m_column->addSpacing(Theme::spacing);
    m_column->addWidget(makeDivider(this));
    m_noGroups = new Notice(Severity::Info, Notice::Variant::Standard, this);
    m_column->addWidget(m_noGroups);
    addList(m_column);
    buildForm();

    connect(m_add, &ActionButton::clicked, this, &SpeciesEditor::handleAddSpecies);
    connect(m_filterField, &SelectField::chosen, this, &SpeciesEditor::setFilter);
    // A catalog change can add or remove groups, so the selectors are refilled before the rows are
    // rebuilt.
    connect(&m_species, &SpeciesProvider::catalogChanged, this, [this] {
        refillGroupSelectors();
        refresh();
    });
    // Runs after buildForm, since it also fills m_formGroup.
    refillGroupSelectors();
    retranslate();
    refresh();
}

void SpeciesEditor::buildForm()
{
    QVBoxLayout *column = startForm(QStringLiteral("addSpeciesForm"));
    column->addWidget(m_formNameLabel);
    column->addWidget(formName());
    m_formGroupLabel = makeLabel(Theme::TextRole::Caption, addForm());
    m_formGroup = new QComboBox(addForm());
    column->addWidget(m_formGroupLabel);
    column->addWidget(m_formGroup);
    finishForm(column, m_column);

    // textEdited fires only for user typing, not for the clear() in handleAddSpecies, so that
    // method resets the form itself.
    connect(formName(), &QLineEdit::textEdited, this, [this](const QString &name) {
        m_speciesForm.name = name;
        updateFormSave();
    });
    // activated fires only on a user choice; index changes made in code leave the form alone.
    connect(m_formGroup, &QComboBox::activated, this, [this] {
        m_speciesForm.groupId = m_formGroup->currentData().toString();
        updateFormSave();
    });
}

QList<SpeciesGroup> SpeciesEditor::groups() const
{
    return m_species.getGroupsOfType(m_mode);
}

QList<Species> SpeciesEditor::listed() const
{
    // With a filter, only that group's species are listed. Without one, the species of every group
    // of this mode are listed, group by group in groups() order.
    if (!m_filter.isEmpty())
        return m_species.getSpeciesByGroupId(m_filter);
    QList<Species> all;
    for (const SpeciesGroup &group : groups())
        all += m_species.getSpeciesByGroupId(group.id.value_or(QString()));
    return all;
}

void SpeciesEditor::setFilter(const QString &groupId)
{
    m_filter = groupId;
    m_filterField->setValue(groupId);
    refresh();
}

void SpeciesEditor::handleAddSpecies()
{
    const QList<SpeciesGroup> list = groups();
    // The new species defaults to the filter group, or else to the mode's first group. With no
    // groups it stays unset, and save stays disabled.
    m_speciesForm = {};
    if (!m_filter.isEmpty())
        m_speciesForm.groupId = m_filter;
    else if (!list.isEmpty())
        m_speciesForm.groupId = list.first().id;
    formName()->clear();
    m_formGroup->setCurrentIndex(
        m_speciesForm.groupId ? m_formGroup->findData(*m_speciesForm.groupId) : -1);
    updateFormSave();
    showAddForm();
}

void SpeciesEditor::handleSaveSpecies()
{
    // Does nothing for a blank name or a missing group, the same test that enables the save
    // button.
    if (m_speciesForm.name.trimmed().isEmpty() || !m_speciesForm.groupId)
        return;
    m_species.addCustomSpecies(
        Species::makeCustom(m_speciesForm.name.trimmed(), *m_speciesForm.groupId));
    resetForms();
}

void SpeciesEditor::handleEditSpecies(const QString &id)
{
    const std::optional<Species> species = m_species.getSpeciesById(id);
    if (!species)
        return;
    // The edit form starts from the stored name and group; refresh later builds this row's editor
    // from it.
    m_editSpeciesForm = {species->name, species->groupId};
    openEditRow(id);
}

void SpeciesEditor::handleSaveEditSpecies()
{
    if (!m_editingId || m_editSpeciesForm.name.trimmed().isEmpty() || !m_editSpeciesForm.groupId)
        return;
    // The id is copied before m_editingId is reset, so the refresh below builds this row in shown
    // mode.
    const QString id = *m_editingId;
    SpeciesChanges changes;
    changes.name = m_editSpeciesForm.name.trimmed();
    changes.groupId = *m_editSpeciesForm.groupId;
    m_editingId.reset();
    // Custom and default species are updated through separate provider calls.
    if (m_species.isCustomSpecies(id))
        m_species.updateCustomSpecies(id, changes);
    else
        m_species.updateDefaultSpecies(id, changes);
    refresh();
    m_toasts.toast(m_messages.text(QStringLiteral("speciesManager.species.updated")),
                   Severity::Success);
}

void SpeciesEditor::handleDeleteSpecies(const QString &id)
{
    const std::optional<Species> species = m_species.getSpeciesById(id);
    if (!species) {
        m_toasts.toast(m_messages.text(QStringLiteral("speciesManager.species.notFound")),
                       Severity::Error);
        return;
    }
    // Specimens are matched by identifier and by the name shown, as older files
    // named species.
    int used = 0;
    // Example: deleting species id a, named X, counts both a specimen with id a and one with
    // another id but named X, giving 2 uses and blocking the delete.
    for (const Specimen &specimen : m_specimens.specimens())
        if (specimen.speciesId == id || specimen.speciesName == species->name)
            ++used;
    if (used > 0) {
        m_toasts.toast(
            m_messages.text(QStringLiteral("speciesManager.species.inUse"),
                            {{QStringLiteral("0"), species->name}, {QStringLiteral("1"), used}}),
            Severity::Error);
        return;
    }
    if (m_species.isCustomSpecies(id))
        m_species.removeCustomSpecies(id);
    else
        m_species.removeDefaultSpecies(id);
    m_toasts.toast(m_messages.text(QStringLiteral("speciesManager.species.deleted")),
                   Severity::Success);
}

// Empties both forms; the group filter is kept.
void SpeciesEditor::clearForms()
{
    m_speciesForm = {};
    m_editSpeciesForm = {};
}

QList<SpeciesRow *> SpeciesEditor::rows() const
{
    QList<SpeciesRow *> list;
    // The cast holds because refresh adds only SpeciesRow objects.
    for (CatalogRow *row : catalogRows())
        list.append(static_cast<SpeciesRow *>(row));
    return list;
}

SpeciesRow *SpeciesEditor::row(const QString &id) const
{
    return static_cast<SpeciesRow *>(catalogRow(id));
}

void SpeciesEditor::updateFormSave()
{
    // Save needs a non-blank name and a chosen group.
    formSave()->setEnabled(!m_speciesForm.name.trimmed().isEmpty() && m_speciesForm.groupId);
}

void SpeciesEditor::refillGroupSelectors()
{
    const QList<SpeciesGroup> list = groups();
    // The first entry has an empty id, stands for all groups and matches an empty filter.
    m_filterField->clear();
    m_filterField->addEntry(QString(),
                            m_messages.text(QStringLiteral("speciesManager.species.allGroups")));
    for (const SpeciesGroup &group : list) {
        const QString id = group.id.value_or(QString());
        QString text = group.name;
        // Custom groups get " · " and the custom label after their name.
        if (m_species.isCustomGroup(id))
            text +=
                QStringLiteral(" · ") + m_messages.text(QStringLiteral("speciesManager.custom"));
        m_filterField->addEntry(id, text, QIcon(colorDisc(group.color, 16)));
    }
    // Reselects the current filter after the entries are rebuilt.
    m_filterField->setValue(m_filter);
    m_formGroup->clear();
    SpeciesRow::fillGroups(m_formGroup, list, 16);
    // Keeps the add form's group selected if it is still present, otherwise blank.
    m_formGroup->setCurrentIndex(
        m_speciesForm.groupId ? m_formGroup->findData(*m_speciesForm.groupId) : -1);
}

void SpeciesEditor::refresh()
{
    // All rows are recreated on each refresh; renewListHost gives a fresh layout whose parent
    // widget hosts them.
    QVBoxLayout *rows = renewListHost();
    QWidget *host = rows->parentWidget();
    const QList<SpeciesGroup> modeGroups = groups();
    const QList<Species> list = listed();
    for (const Species &species : list) {
        const QString id = species.id.value_or(QString());
        // Only the row whose id equals the optional editing id is built as an editor.
        const bool edited = m_editingId == id;
        SpeciesRow *row = nullptr;
        if (edited) {
            row = new SpeciesRow(m_messages, species, m_editSpeciesForm, modeGroups, host);
            // The edited row pushes each change into m_editSpeciesForm, which is what
            // handleSaveEditSpecies reads.
            connect(row, &SpeciesRow::formEdited, this,
                    [this](const SpeciesRow::Form &form) { m_editSpeciesForm = form; });
        } else {
            row = new SpeciesRow(m_messages, species, m_species.getGroupById(species.groupId),
                                 m_species.isCustomSpecies(id), host);
        }
        addRow(rows, row, id, edited);
    }
    // Without groups of this mode, adding is disabled and the notice appears instead of the
    // empty-list text.
    m_add->setEnabled(!modeGroups.isEmpty());
    m_noGroups->setVisible(modeGroups.isEmpty());
    // Example: no groups shows only the notice. Groups but no species, or none in the filter
    // group, shows the empty text.
    m_empty->setVisible(list.isEmpty() && !modeGroups.isEmpty());
    // Runs last because the title counts the rows just added.
    retranslate();
}

void SpeciesEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // Group names with the translated custom label appear in the selectors and rows, so both
        // are rebuilt.
        refillGroupSelectors();
        refresh();
    }
}

void SpeciesEditor::retranslate()
{
    const bool fauna = m_mode == SpeciesType::Fauna;
    // The count is of the rows shown, so with a filter it covers only that group's species.
    m_title->setText(m_messages.text(fauna ? QStringLiteral("speciesManager.species.titleFauna")
                                           : QStringLiteral("speciesManager.species.titleFlora"),
                                     {{QStringLiteral("0"), int(catalogRows().size())}}));
    m_add->setText(m_messages.text(QStringLiteral("speciesManager.species.add")));
    m_filterField->setLabel(m_messages.text(QStringLiteral("speciesManager.species.filter")));
    m_noGroups->setText(m_messages.text(QStringLiteral("speciesManager.species.noGroups")));
    m_empty->setText(m_messages.text(QStringLiteral("speciesManager.species.empty")));
    m_formTitle->setText(m_messages.text(fauna
                                             ? QStringLiteral("speciesManager.species.newFauna")
                                             : QStringLiteral("speciesManager.species.newFlora")));
    m_formNameLabel->setText(
        m_messages.text(QStringLiteral("speciesManager.species.namePlaceholder")));
    formName()->setPlaceholderText(
        m_messages.text(QStringLiteral("speciesManager.species.nameExample")));
    m_formGroupLabel->setText(m_messages.text(QStringLiteral("speciesManager.species.groupLabel")));
    formSave()->setText(m_messages.text(QStringLiteral("speciesManager.species.add")));
    formCancel()->setText(m_messages.text(QStringLiteral("action.cancel")));
}

} // namespace duvuved
