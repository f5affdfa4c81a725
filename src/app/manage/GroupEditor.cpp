#include "GroupEditor.h"

#include "ColorButton.h"
#include "base/Messages.h"
#include "base/TextBounds.h"
#include "base/ToastProvider.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/DialogParts.h"
#include "base/widgets/Icons.h"
#include "base/widgets/Notice.h"
#include "base/widgets/ThemedLabel.h"
#include "species/SpeciesProvider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace duvuved {

GroupEditor::GroupEditor(const Messages &messages, SpeciesProvider &species, ToastProvider &toasts,
                         SpeciesType mode, QWidget *parent)
    : QWidget(parent), m_messages(messages), m_species(species), m_toasts(toasts), m_mode(mode)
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
    column->addWidget(makeDivider(this));
    m_list = new QVBoxLayout;
    m_list->setSpacing(0);
    column->addLayout(m_list);
    m_empty = new Notice(Severity::Info, Notice::Variant::Standard, this);
    column->addWidget(m_empty);
    m_form = buildForm();
    column->addWidget(m_form);
    column->addStretch(1);

    connect(m_add, &ActionButton::clicked, this, &GroupEditor::handleAddGroup);
    connect(&m_species, &SpeciesProvider::catalogChanged, this, &GroupEditor::refresh);
    retranslate();
    refresh();
}

QWidget *GroupEditor::buildForm()
{
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("addGroupForm"));
    form->setAttribute(Qt::WA_StyledBackground);
    form->setStyleSheet(QStringLiteral(
        "#addGroupForm { background: #fafafa; border: 1px solid #e0e0e0; border-radius: 4px; }"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(Theme::spacing);
    m_formTitle = makeLabel(Theme::TextRole::Title, form);
    column->addWidget(m_formTitle);

    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(Theme::spacing);
    auto *nameColumn = new QVBoxLayout;
    m_formNameLabel = makeLabel(Theme::TextRole::Caption, form);
    m_formName = new QLineEdit(form);
    m_formName->setMaxLength(int(kMaxNameLength));
    m_formName->setInputMethodHints(Qt::ImhNoPredictiveText);
    nameColumn->addWidget(m_formNameLabel);
    nameColumn->addWidget(m_formName);
    nameRow->addLayout(nameColumn, 1);
    auto *palette = new QLabel(form);
    palette->setPixmap(Icons::pixmap(QStringLiteral("palette"), Theme::textSecondary, 20));
    m_formColor = new ColorButton(QSize(40, 32), form);
    m_formColorCaption = makeLabel(Theme::TextRole::Caption, form);
    nameRow->addWidget(palette, 0, Qt::AlignBottom);
    nameRow->addWidget(m_formColor, 0, Qt::AlignBottom);
    nameRow->addWidget(m_formColorCaption, 0, Qt::AlignBottom);
    column->addLayout(nameRow);

    m_formDescriptionLabel = makeLabel(Theme::TextRole::Caption, form);
    m_formDescription = new QPlainTextEdit(form);
    m_formDescription->setTabChangesFocus(true);
    m_formDescription->setFixedHeight(m_formDescription->fontMetrics().lineSpacing() * 2 + 16);
    column->addWidget(m_formDescriptionLabel);
    column->addWidget(m_formDescription);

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
        m_groupForm.name = name;
        m_formSave->setEnabled(!name.trimmed().isEmpty());
    });
    connect(m_formName, &QLineEdit::returnPressed, m_formSave, &ActionButton::click);
    connect(m_formDescription, &QPlainTextEdit::textChanged, this, [this] {
        QString description = m_formDescription->toPlainText();
        // A text box has no length bound of its own: typing stops where a line field's would.
        if (description.size() > kMaxTextLength) {
            description.truncate(kMaxTextLength);
            const QSignalBlocker blocker(m_formDescription);
            m_formDescription->setPlainText(description);
            m_formDescription->moveCursor(QTextCursor::End);
        }
        m_groupForm.description = description;
    });
    connect(m_formColor, &ColorButton::colorChosen, this,
            [this](const QString &color) { m_groupForm.color = color; });
    connect(m_formSave, &ActionButton::clicked, this, &GroupEditor::handleSaveGroup);
    connect(m_formCancel, &ActionButton::clicked, this, &GroupEditor::resetAllRequested);
    form->hide();
    return form;
}

QList<SpeciesGroup> GroupEditor::groups() const
{
    return m_species.getGroupsOfType(m_mode);
}

void GroupEditor::handleAddGroup()
{
    m_groupForm = {};
    m_showAddGroup = true;
    m_formName->setText(m_groupForm.name);
    m_formDescription->setPlainText(m_groupForm.description);
    m_formColor->setColor(m_groupForm.color);
    m_formSave->setEnabled(false);
    m_form->show();
    m_formName->setFocus();
    Q_EMIT addFormOpened(m_form);
}

void GroupEditor::handleSaveGroup()
{
    const int count = int(groups().size());
    if (m_groupForm.name.trimmed().isEmpty())
        return;
    m_species.addCustomGroup(SpeciesGroup::makeCustom(toString(m_mode), m_groupForm.name.trimmed(),
                                                      m_groupForm.description.trimmed(),
                                                      m_groupForm.color, count + 1));
    resetForms();
}

void GroupEditor::handleEditGroup(const QString &id)
{
    const std::optional<SpeciesGroup> group = m_species.getGroupById(id);
    if (!group)
        return;
    m_editingGroupId = id;
    m_editGroupForm = {group->name, group->description.value_or(QString()), group->color};
    refresh();
    if (GroupRow *edited = row(id))
        edited->nameField()->setFocus();
}

void GroupEditor::handleSaveEditGroup()
{
    if (!m_editingGroupId || m_editGroupForm.name.trimmed().isEmpty())
        return;
    const QString id = *m_editingGroupId;
    SpeciesGroupChanges changes;
    changes.name = m_editGroupForm.name.trimmed();
    changes.description = m_editGroupForm.description.trimmed();
    changes.color = m_editGroupForm.color;
    m_editingGroupId.reset();
    if (m_species.isCustomGroup(id))
        m_species.updateCustomGroup(id, changes);
    else
        m_species.updateDefaultGroup(id, changes);
    refresh();
    m_toasts.toast(m_messages.text(QStringLiteral("speciesManager.group.updated")),
                   Severity::Success);
}

void GroupEditor::handleDeleteGroup(const QString &id)
{
    if (!m_species.getSpeciesByGroupId(id).isEmpty()) {
        m_toasts.toast(m_messages.text(QStringLiteral("speciesManager.group.hasSpecies")),
                       Severity::Error);
        return;
    }
    if (m_species.isCustomGroup(id))
        m_species.removeCustomGroup(id);
    else
        m_species.removeDefaultGroup(id);
    m_toasts.toast(m_messages.text(QStringLiteral("speciesManager.group.deleted")),
                   Severity::Success);
}

void GroupEditor::handleCancelEdit()
{
    m_editingGroupId.reset();
    refresh();
}

void GroupEditor::resetForms()
{
    m_groupForm = {};
    m_editGroupForm = {};
    m_showAddGroup = false;
    m_editingGroupId.reset();
    m_form->hide();
    refresh();
}

GroupRow *GroupEditor::row(const QString &id) const
{
    for (GroupRow *row : m_rows)
        if (row->groupId() == id)
            return row;
    return nullptr;
}

void GroupEditor::setColorPicker(const ColorPicker &picker)
{
    m_picker = picker;
    m_formColor->setColorPicker(picker);
    refresh();
}

void GroupEditor::refresh()
{
    // The rows are made anew; the old ones go once the signal that got here has returned.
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
    const QList<SpeciesGroup> list = groups();
    for (const SpeciesGroup &group : list) {
        const QString id = group.id.value_or(QString());
        GroupRow *row = nullptr;
        if (m_editingGroupId == id) {
            row = new GroupRow(m_messages, group, m_editGroupForm, m_picker, m_listHost);
            connect(row, &GroupRow::formEdited, this,
                    [this](const GroupRow::Form &form) { m_editGroupForm = form; });
            connect(row, &GroupRow::confirmed, this, &GroupEditor::handleSaveEditGroup);
            connect(row, &GroupRow::cancelled, this, &GroupEditor::handleCancelEdit);
        } else {
            row = new GroupRow(m_messages, group, m_species.isCustomGroup(id),
                               int(m_species.getSpeciesByGroupId(id).size()), m_listHost);
            connect(row, &GroupRow::editRequested, this, [this, id] { handleEditGroup(id); });
            connect(row, &GroupRow::deleteRequested, this, [this, id] { handleDeleteGroup(id); });
        }
        m_rows.append(row);
        rows->addWidget(row);
        rows->addWidget(makeDivider(m_listHost));
    }
    m_empty->setVisible(list.isEmpty());
    retranslate();
}

void GroupEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void GroupEditor::retranslate()
{
    const bool fauna = m_mode == SpeciesType::Fauna;
    m_title->setText(m_messages.text(fauna ? QStringLiteral("speciesManager.group.titleFauna")
                                           : QStringLiteral("speciesManager.group.titleFlora"),
                                     {{QStringLiteral("0"), int(groups().size())}}));
    m_add->setText(m_messages.text(QStringLiteral("speciesManager.group.add")));
    m_empty->setText(m_messages.text(QStringLiteral("speciesManager.group.empty"),
                                     {{QStringLiteral("mode"), toString(m_mode)}}));
    m_formTitle->setText(m_messages.text(fauna ? QStringLiteral("speciesManager.group.newFauna")
                                               : QStringLiteral("speciesManager.group.newFlora")));
    m_formNameLabel->setText(m_messages.text(QStringLiteral("speciesManager.group.nameLabel")));
    m_formName->setPlaceholderText(
        m_messages.text(QStringLiteral("speciesManager.group.nameExample")));
    m_formColorCaption->setText(m_messages.text(QStringLiteral("speciesManager.group.color")));
    m_formDescriptionLabel->setText(
        m_messages.text(QStringLiteral("speciesManager.group.descriptionPlaceholder")));
    m_formDescription->setPlaceholderText(
        m_messages.text(QStringLiteral("speciesManager.group.describe")));
    m_formSave->setText(m_messages.text(QStringLiteral("speciesManager.group.add")));
    m_formCancel->setText(m_messages.text(QStringLiteral("action.cancel")));
}

} // namespace duvuved
