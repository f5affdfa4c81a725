/*
 * Builds the frame that each tab of the species manager fills in: a header with the title and the
 * add button, a list of rows with a notice under it, and a hidden add form. A tab calls addList,
 * then startForm, then finishForm; finishForm uses the form and name field that startForm creates.
 * On each refresh the tab calls renewListHost, then addRow for every item, marking the row of
 * m_editingId as edited. openEditRow and the cancel and reset paths change m_editingId or the form
 * state first, then call refresh so the rows are built again from that state.
 */
#include "CatalogEditor.h"

#include "CatalogRow.h"
#include "base/TextBounds.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/DialogParts.h"
#include "base/widgets/Notice.h"
#include "base/widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace duvuved {

CatalogEditor::CatalogEditor(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages)
{
    // The header is added to the column first, so the list and form the tab adds later sit below
    // it.
    m_column = makeDialogColumn(this, 0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, Theme::spacing, 0, Theme::spacing);
    m_title = makeLabel(Theme::TextRole::Title, this);
    m_add = new ActionButton(ActionButton::Variant::Filled, Theme::primary, QStringLiteral("add"),
                             this);
    m_add->setButtonSize(ActionButton::Size::Small);
    // The title takes the spare width, which pushes the add button to the right end.
    header->addWidget(m_title, 1);
    header->addWidget(m_add);
    m_column->addLayout(header);
}

void CatalogEditor::addList(QVBoxLayout *column)
{
    // m_list holds only the current list host, so renewListHost can swap hosts while the notice
    // stays after the list.
    m_list = new QVBoxLayout;
    m_list->setSpacing(0);
    column->addLayout(m_list);
    m_empty = new Notice(Severity::Info, Notice::Variant::Standard, this);
    column->addWidget(m_empty);
}

QVBoxLayout *CatalogEditor::startForm(const QString &objectName)
{
    m_form = new QWidget(this);
    m_form->setObjectName(objectName);
    m_form->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the frame style to the form widget, so its child fields keep their
    // own look.
    m_form->setStyleSheet(QStringLiteral("#%1 { background: #fafafa; border: 1px "
                                         "solid #e0e0e0; border-radius: 4px; }")
                              .arg(objectName));
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(Theme::spacing);
    m_formTitle = makeLabel(Theme::TextRole::Title, m_form);
    column->addWidget(m_formTitle);
    // The name label and field are created here but not laid out; the tab places them among its
    // own fields in the returned column.
    m_formNameLabel = makeLabel(Theme::TextRole::Caption, m_form);
    m_formName = new QLineEdit(m_form);
    m_formName->setMaxLength(int(kMaxNameLength));
    m_formName->setInputMethodHints(Qt::ImhNoPredictiveText);
    return column;
}

void CatalogEditor::finishForm(QVBoxLayout *formColumn, QVBoxLayout *column)
{
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Theme::spacing);
    m_formSave = new ActionButton(ActionButton::Variant::Filled, Theme::primary,
                                  QStringLiteral("save"), m_form);
    m_formCancel = new ActionButton(ActionButton::Variant::Outlined, Theme::primary, {}, m_form);
    buttons->addWidget(m_formSave);
    buttons->addWidget(m_formCancel);
    buttons->addStretch(1);
    formColumn->addLayout(buttons);

    // Enter in the name field clicks Save, so the keyboard and the mouse both reach saveAddForm.
    connect(m_formName, &QLineEdit::returnPressed, m_formSave, &ActionButton::click);
    connect(m_formSave, &ActionButton::clicked, this, [this] { saveAddForm(); });
    // Cancel does not hide the form here; it only asks for a reset, and resetForms does the hiding
    // and clearing.
    connect(m_formCancel, &ActionButton::clicked, this, &CatalogEditor::resetAllRequested);
    m_form->hide();
    column->addWidget(m_form);
    column->addStretch(1);
}

void CatalogEditor::showAddForm()
{
    // Set before the signal, so a receiver of addFormOpened already sees isAddFormOpen() as true.
    m_addFormOpen = true;
    m_form->show();
    m_formName->setFocus();
    Q_EMIT addFormOpened(m_form);
}

void CatalogEditor::handleCancelEdit()
{
    // Clearing the id and rebuilding turns the edited row back into a shown row, which drops any
    // name typed into it.
    m_editingId.reset();
    refresh();
}

void CatalogEditor::resetForms()
{
    // The tab clears its own fields first; then the add form closes, any open edit ends, and the
    // list is rebuilt.
    clearForms();
    m_addFormOpen = false;
    m_editingId.reset();
    m_form->hide();
    refresh();
}

QVBoxLayout *CatalogEditor::renewListHost()
{
    // The rows are made anew; the old ones go once the signal that got here has
    // returned.
    m_rows.clear();
    if (m_listHost) {
        // Hidden at once, so the old rows disappear now even though the widget itself is deleted
        // later.
        m_listHost->hide();
        m_listHost->deleteLater();
    }
    m_listHost = new QWidget(this);
    auto *rows = new QVBoxLayout(m_listHost);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    m_list->addWidget(m_listHost);
    return rows;
}

void CatalogEditor::addRow(QVBoxLayout *rows, CatalogRow *row, const QString &id, bool edited)
{
    // An edited row wires only confirm and cancel, and a shown row wires only edit and delete;
    // `id` is captured by value, so each lambda keeps its item after the list is rebuilt.
    if (edited) {
        connect(row, &CatalogRow::confirmed, this, [this] { saveEditRow(); });
        connect(row, &CatalogRow::cancelled, this, &CatalogEditor::handleCancelEdit);
    } else {
        connect(row, &CatalogRow::editRequested, this, [this, id] { editItem(id); });
        connect(row, &CatalogRow::deleteRequested, this, [this, id] { deleteItem(id); });
    }
    m_rows.append(row);
    rows->addWidget(row);
    // Every row, including the last one, gets a divider under it.
    rows->addWidget(makeDivider(m_listHost));
}

void CatalogEditor::openEditRow(const QString &id)
{
    // The id is set before refresh, so the tab builds this row as edited; the lookup below then
    // finds the new row in the refilled m_rows.
    m_editingId = id;
    refresh();
    if (CatalogRow *edited = catalogRow(id))
        edited->nameField()->setFocus();
}

CatalogRow *CatalogEditor::catalogRow(const QString &id) const
{
    // A linear search that returns the first row with a matching id, or nullptr when the tab built
    // no row for it.
    for (CatalogRow *row : m_rows)
        if (row->id() == id)
            return row;
    return nullptr;
}

} // namespace duvuved
