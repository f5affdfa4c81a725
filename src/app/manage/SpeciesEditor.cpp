#include "SpeciesEditor.h"

#include "ColorPicker.h"
#include "base/Messages.h"
#include "base/TextBounds.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

SpeciesEditor::SpeciesEditor(const Messages &messages, SpeciesProvider &species,
                             const SpecimenProvider &specimens, ToastProvider &toasts,
                             SpeciesType mode, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_species(species), m_specimens(specimens),
      m_toasts(toasts), m_mode(mode)
{
    auto *column = makeDialogColumn(this, 0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, Theme::spacing, 0, Theme::spacing);
    m_title = makeLabel(Theme::TextRole::Title, this);
    m_add = new ActionButton(ActionButton::Variant::Filled, Theme::primary, QStringLiteral("add"),
                             this);
    m_add->setButtonSize(ActionButton::Size::Small);
    header->addWidget(m_title, 1);
    header->addWidget(m_add);
    column->addLayout(header);
    m_filterField = new SelectField(this);
    column->addWidget(m_filterField);
    column->addSpacing(Theme::spacing);
    column->addWidget(makeDivider(this));
    m_noGroups = new Notice(Severity::Info, Notice::Variant::Standard, this);
    column->addWidget(m_noGroups);
    m_list = new QVBoxLayout;
    m_list->setSpacing(0);
    column->addLayout(m_list);
    m_empty = new Notice(Severity::Info, Notice::Variant::Standard, this);
    column->addWidget(m_empty);
    m_form = buildForm();
    column->addWidget(m_form);
    column->addStretch(1);

    connect(m_add, &ActionButton::clicked, this, &SpeciesEditor::handleAddSpecies);
    connect(m_filterField, &SelectField::chosen, this, &SpeciesEditor::setFilter);
    connect(&m_species, &SpeciesProvider::catalogChanged, this, [this] {
        refillGroupSelectors();
        refresh();
    });
    refillGroupSelectors();
    retranslate();
    refresh();
}

QWidget *SpeciesEditor::buildForm()
{
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("addSpeciesForm"));
    form->setAttribute(Qt::WA_StyledBackground);
    form->setStyleSheet(QStringLiteral(
        "#addSpeciesForm { background: #fafafa; border: 1px solid #e0e0e0; border-radius: 4px; }"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(Theme::spacing);
    m_formTitle = makeLabel(Theme::TextRole::Title, form);
    column->addWidget(m_formTitle);
    m_formNameLabel = makeLabel(Theme::TextRole::Caption, form);
    m_formName = new QLineEdit(form);
    m_formName->setMaxLength(int(kMaxNameLength));
    m_formName->setInputMethodHints(Qt::ImhNoPredictiveText);
    column->addWidget(m_formNameLabel);
    column->addWidget(m_formName);
    m_formGroupLabel = makeLabel(Theme::TextRole::Caption, form);
    m_formGroup = new QComboBox(form);
    column->addWidget(m_formGroupLabel);
    column->addWidget(m_formGroup);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Theme::spacing);
    m_formSave = new ActionButton(ActionButton::Variant::Filled, Theme::primary,
                                  QStringLiteral("save"), form);
    m_formCancel = new ActionButton(ActionButton::Variant::Outlined, Theme::primary, {}, form);
    buttons->addWidget(m_formSave);
    buttons->addWidget(m_formCancel);
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(m_formName, &QLineEdit::textEdited, this, [this](const QString &name) {
        m_speciesForm.name = name;
        updateFormSave();
    });
    connect(m_formName, &QLineEdit::returnPressed, m_formSave, &ActionButton::click);
    connect(m_formGroup, &QComboBox::activated, this, [this] {
        m_speciesForm.groupId = m_formGroup->currentData().toString();
        updateFormSave();
    });
    connect(m_formSave, &ActionButton::clicked, this, &SpeciesEditor::handleSaveSpecies);
    connect(m_formCancel, &ActionButton::clicked, this, &SpeciesEditor::resetAllRequested);
    form->hide();
    return form;
}

QList<SpeciesGroup> SpeciesEditor::groups() const
{
    return m_species.getGroupsOfType(m_mode);
}

QList<Species> SpeciesEditor::listed() const
{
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
    m_speciesForm = {};
    if (!m_filter.isEmpty())
        m_speciesForm.groupId = m_filter;
    else if (!list.isEmpty())
        m_speciesForm.groupId = list.first().id;
    m_showAddSpecies = true;
    m_formName->clear();
    m_formGroup->setCurrentIndex(
        m_speciesForm.groupId ? m_formGroup->findData(*m_speciesForm.groupId) : -1);
    updateFormSave();
    m_form->show();
    m_formName->setFocus();
    Q_EMIT addFormOpened(m_form);
}

void SpeciesEditor::handleSaveSpecies()
{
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
    m_editingSpeciesId = id;
    m_editSpeciesForm = {species->name, species->groupId};
    refresh();
    if (SpeciesRow *edited = row(id))
        edited->nameField()->setFocus();
}

void SpeciesEditor::handleSaveEditSpecies()
{
    if (!m_editingSpeciesId || m_editSpeciesForm.name.trimmed().isEmpty() ||
        !m_editSpeciesForm.groupId)
        return;
    const QString id = *m_editingSpeciesId;
    SpeciesChanges changes;
    changes.name = m_editSpeciesForm.name.trimmed();
    changes.groupId = *m_editSpeciesForm.groupId;
    m_editingSpeciesId.reset();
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
    // Specimens are matched by identifier and by the name shown, as older files named species.
    int used = 0;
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

void SpeciesEditor::handleCancelEdit()
{
    m_editingSpeciesId.reset();
    refresh();
}

void SpeciesEditor::resetForms()
{
    m_speciesForm = {};
    m_editSpeciesForm = {};
    m_showAddSpecies = false;
    m_editingSpeciesId.reset();
    m_form->hide();
    refresh();
}

SpeciesRow *SpeciesEditor::row(const QString &id) const
{
    for (SpeciesRow *row : m_rows)
        if (row->speciesId() == id)
            return row;
    return nullptr;
}

void SpeciesEditor::updateFormSave()
{
    m_formSave->setEnabled(!m_speciesForm.name.trimmed().isEmpty() && m_speciesForm.groupId);
}

void SpeciesEditor::refillGroupSelectors()
{
    const QList<SpeciesGroup> list = groups();
    m_filterField->clear();
    m_filterField->addEntry(QString(),
                            m_messages.text(QStringLiteral("speciesManager.species.allGroups")));
    for (const SpeciesGroup &group : list) {
        const QString id = group.id.value_or(QString());
        QString text = group.name;
        if (m_species.isCustomGroup(id))
            text +=
                QStringLiteral(" · ") + m_messages.text(QStringLiteral("speciesManager.custom"));
        m_filterField->addEntry(id, text, QIcon(colorDisc(group.color, 16)));
    }
    m_filterField->setValue(m_filter);
    m_formGroup->clear();
    SpeciesRow::fillGroups(m_formGroup, list, 16);
    m_formGroup->setCurrentIndex(
        m_speciesForm.groupId ? m_formGroup->findData(*m_speciesForm.groupId) : -1);
}

void SpeciesEditor::refresh()
{
    m_rows.clear();
    if (m_listHost) {
        m_listHost->hide();
        m_listHost->deleteLater();
    }
    m_listHost = new QWidget(this);
    auto *rows = new QVBoxLayout(m_listHost);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    m_list->addWidget(m_listHost);
    const QList<SpeciesGroup> modeGroups = groups();
    const QList<Species> list = listed();
    for (const Species &species : list) {
        const QString id = species.id.value_or(QString());
        SpeciesRow *row = nullptr;
        if (m_editingSpeciesId == id) {
            row = new SpeciesRow(m_messages, species, m_editSpeciesForm, modeGroups, m_listHost);
            connect(row, &SpeciesRow::formEdited, this,
                    [this](const SpeciesRow::Form &form) { m_editSpeciesForm = form; });
            connect(row, &SpeciesRow::confirmed, this, &SpeciesEditor::handleSaveEditSpecies);
            connect(row, &SpeciesRow::cancelled, this, &SpeciesEditor::handleCancelEdit);
        } else {
            row = new SpeciesRow(m_messages, species, m_species.getGroupById(species.groupId),
                                 m_species.isCustomSpecies(id), m_listHost);
            connect(row, &SpeciesRow::editRequested, this, [this, id] { handleEditSpecies(id); });
            connect(row, &SpeciesRow::deleteRequested, this,
                    [this, id] { handleDeleteSpecies(id); });
        }
        m_rows.append(row);
        rows->addWidget(row);
        rows->addWidget(makeDivider(m_listHost));
    }
    m_add->setEnabled(!modeGroups.isEmpty());
    m_noGroups->setVisible(modeGroups.isEmpty());
    m_empty->setVisible(list.isEmpty() && !modeGroups.isEmpty());
    retranslate();
}

void SpeciesEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        refillGroupSelectors();
        refresh();
    }
}

void SpeciesEditor::retranslate()
{
    const bool fauna = m_mode == SpeciesType::Fauna;
    m_title->setText(m_messages.text(fauna ? QStringLiteral("speciesManager.species.titleFauna")
                                           : QStringLiteral("speciesManager.species.titleFlora"),
                                     {{QStringLiteral("0"), int(m_rows.size())}}));
    m_add->setText(m_messages.text(QStringLiteral("speciesManager.species.add")));
    m_filterField->setLabel(m_messages.text(QStringLiteral("speciesManager.species.filter")));
    m_noGroups->setText(m_messages.text(QStringLiteral("speciesManager.species.noGroups")));
    m_empty->setText(m_messages.text(QStringLiteral("speciesManager.species.empty")));
    m_formTitle->setText(m_messages.text(fauna
                                             ? QStringLiteral("speciesManager.species.newFauna")
                                             : QStringLiteral("speciesManager.species.newFlora")));
    m_formNameLabel->setText(
        m_messages.text(QStringLiteral("speciesManager.species.namePlaceholder")));
    m_formName->setPlaceholderText(
        m_messages.text(QStringLiteral("speciesManager.species.nameExample")));
    m_formGroupLabel->setText(m_messages.text(QStringLiteral("speciesManager.species.groupLabel")));
    m_formSave->setText(m_messages.text(QStringLiteral("speciesManager.species.add")));
    m_formCancel->setText(m_messages.text(QStringLiteral("action.cancel")));
}

} // namespace duvuved
