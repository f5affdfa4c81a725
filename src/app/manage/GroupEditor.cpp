/*
 * Fills the CatalogEditor frame for the species groups of one type: the base supplies the title,
 * add button, list host, add form and edit-row handling, and calls back through the overrides
 * declared in the header. The add form's fields write into m_groupForm and the open edit row into
 * m_editGroupForm; saves and deletes go to SpeciesProvider, whose catalogChanged signal rebuilds
 * every row through refresh. Edits and deletes are reported as toasts.
 */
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

// Divider, list and form are added in that order, which is their order on screen; texts are set
// before the first rows are built.
GroupEditor::GroupEditor(const Messages &messages, SpeciesProvider &species, ToastProvider &toasts,
                         SpeciesType mode, QWidget *parent)
    : CatalogEditor(messages, parent), m_species(species), m_toasts(toasts), m_mode(mode)
{
    m_column->addWidget(makeDivider(this));
    addList(m_column);
    buildForm();

    connect(m_add, &ActionButton::clicked, this, &GroupEditor::handleAddGroup);
    connect(&m_species, &SpeciesProvider::catalogChanged, this, &GroupEditor::refresh);
    retranslate();
    refresh();
}

// The name field with its label, a palette icon, the colour swatch and its caption share one row,
// bottom-aligned; the description box follows below.
void GroupEditor::buildForm()
{
    QVBoxLayout *column = startForm(QStringLiteral("addGroupForm"));
    QWidget *form = addForm();
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(Theme::spacing);
    auto *nameColumn = new QVBoxLayout;
    nameColumn->addWidget(m_formNameLabel);
    nameColumn->addWidget(formName());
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
    // Tall enough for two lines of text plus 16px of frame and padding.
    m_formDescription->setFixedHeight(m_formDescription->fontMetrics().lineSpacing() * 2 + 16);
    column->addWidget(m_formDescriptionLabel);
    column->addWidget(m_formDescription);
    finishForm(column, m_column);

    // textEdited fires only on typing, not on setText, so handleAddGroup sets the save button's
    // state itself.
    connect(formName(), &QLineEdit::textEdited, this, [this](const QString &name) {
        m_groupForm.name = name;
        formSave()->setEnabled(!name.trimmed().isEmpty());
    });
    // QPlainTextEdit reports every change, including this handler's own setPlainText; the blocker
    // keeps the truncation from re-entering, and the cursor is put back at the end.
    connect(m_formDescription, &QPlainTextEdit::textChanged, this, [this] {
        QString description = m_formDescription->toPlainText();
        // A text box has no length bound of its own: typing stops where a line
        // field's would.
        if (description.size() > kMaxTextLength) {
            description.truncate(kMaxTextLength);
            const QSignalBlocker blocker(m_formDescription);
            m_formDescription->setPlainText(description);
            m_formDescription->moveCursor(QTextCursor::End);
        }
        m_groupForm.description = description;
    });
    // The form's colour changes only when the picker returned one.
    connect(m_formColor, &ColorButton::colorChosen, this,
            [this](const QString &color) { m_groupForm.color = color; });
}

// Fetched fresh on each call, so counts and rows follow the catalog.
QList<SpeciesGroup> GroupEditor::groups() const
{
    return m_species.getGroupsOfType(m_mode);
}

// Resets the form to its defaults and mirrors them into the fields; save starts disabled because
// the name is empty.
void GroupEditor::handleAddGroup()
{
    m_groupForm = {};
    formName()->setText(m_groupForm.name);
    m_formDescription->setPlainText(m_groupForm.description);
    m_formColor->setColor(m_groupForm.color);
    formSave()->setEnabled(false);
    showAddForm();
}

// The count is taken before the name check; the new group is given one more than the number of
// groups of this type, e.g. 4 when three exist.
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

// An unknown id is ignored; a group without a description edits it as empty text.
void GroupEditor::handleEditGroup(const QString &id)
{
    const std::optional<SpeciesGroup> group = m_species.getGroupById(id);
    if (!group)
        return;
    m_editGroupForm = {group->name, group->description.value_or(QString()), group->color};
    openEditRow(id);
}

// The id is copied and editing ended before the update, so the rebuild that follows draws the
// group as a normal row. Custom and built-in groups go through different provider calls.
void GroupEditor::handleSaveEditGroup()
{
    if (!m_editingId || m_editGroupForm.name.trimmed().isEmpty())
        return;
    const QString id = *m_editingId;
    SpeciesGroupChanges changes;
    changes.name = m_editGroupForm.name.trimmed();
    changes.description = m_editGroupForm.description.trimmed();
    changes.color = m_editGroupForm.color;
    m_editingId.reset();
    if (m_species.isCustomGroup(id))
        m_species.updateCustomGroup(id, changes);
    else
        m_species.updateDefaultGroup(id, changes);
    refresh();
    m_toasts.toast(m_messages.text(QStringLiteral("speciesManager.group.updated")),
                   Severity::Success);
}

// Refused while any species belongs to the group. No refresh here: the catalog change rebuilds the
// rows.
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

void GroupEditor::clearForms()
{
    m_groupForm = {};
    m_editGroupForm = {};
}

// The cast holds because refresh adds only GroupRow objects to the list.
QList<GroupRow *> GroupEditor::rows() const
{
    QList<GroupRow *> list;
    for (CatalogRow *row : catalogRows())
        list.append(static_cast<GroupRow *>(row));
    return list;
}

GroupRow *GroupEditor::row(const QString &id) const
{
    return static_cast<GroupRow *>(catalogRow(id));
}

// The picker is kept for the edit rows refresh creates; refreshing hands it to a row that is
// already open.
void GroupEditor::setColorPicker(const ColorPicker &picker)
{
    m_picker = picker;
    m_formColor->setColorPicker(picker);
    refresh();
}

// Every row is rebuilt on each call. The edited group's row is built from m_editGroupForm, so text
// typed there survives a rebuild; a group without an id gets an empty one.
void GroupEditor::refresh()
{
    QVBoxLayout *rows = renewListHost();
    QWidget *host = rows->parentWidget();
    const QList<SpeciesGroup> list = groups();
    for (const SpeciesGroup &group : list) {
        const QString id = group.id.value_or(QString());
        const bool edited = m_editingId == id;
        GroupRow *row = nullptr;
        if (edited) {
            row = new GroupRow(m_messages, group, m_editGroupForm, m_picker, host);
            connect(row, &GroupRow::formEdited, this,
                    [this](const GroupRow::Form &form) { m_editGroupForm = form; });
        } else {
            // A normal row shows whether the group is custom and how many species it holds.
            row = new GroupRow(m_messages, group, m_species.isCustomGroup(id),
                               int(m_species.getSpeciesByGroupId(id).size()), host);
        }
        addRow(rows, row, id, edited);
    }
    m_empty->setVisible(list.isEmpty());
    retranslate();
}

void GroupEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Refresh rather than retranslate alone, because rows are built with their texts; refresh ends
    // with retranslate.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void GroupEditor::retranslate()
{
    const bool fauna = m_mode == SpeciesType::Fauna;
    // The title takes the number of groups as its "0" argument.
    m_title->setText(m_messages.text(fauna ? QStringLiteral("speciesManager.group.titleFauna")
                                           : QStringLiteral("speciesManager.group.titleFlora"),
                                     {{QStringLiteral("0"), int(groups().size())}}));
    m_add->setText(m_messages.text(QStringLiteral("speciesManager.group.add")));
    m_empty->setText(m_messages.text(QStringLiteral("speciesManager.group.empty"),
                                     {{QStringLiteral("mode"), toString(m_mode)}}));
    m_formTitle->setText(m_messages.text(fauna ? QStringLiteral("speciesManager.group.newFauna")
                                               : QStringLiteral("speciesManager.group.newFlora")));
    m_formNameLabel->setText(m_messages.text(QStringLiteral("speciesManager.group.nameLabel")));
    formName()->setPlaceholderText(
        m_messages.text(QStringLiteral("speciesManager.group.nameExample")));
    m_formColorCaption->setText(m_messages.text(QStringLiteral("speciesManager.group.color")));
    m_formDescriptionLabel->setText(
        m_messages.text(QStringLiteral("speciesManager.group.descriptionPlaceholder")));
    m_formDescription->setPlaceholderText(
        m_messages.text(QStringLiteral("speciesManager.group.describe")));
    // The save button uses the same text key as the add button.
    formSave()->setText(m_messages.text(QStringLiteral("speciesManager.group.add")));
    formCancel()->setText(m_messages.text(QStringLiteral("action.cancel")));
}

} // namespace duvuved
