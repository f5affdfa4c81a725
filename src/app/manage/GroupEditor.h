#pragma once

#include "ColorPicker.h"
#include "GroupRow.h"
#include "species/SpeciesType.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace duvuved {

class ActionButton;
class ColorButton;
class Messages;
class Notice;
class SpeciesProvider;
class ToastProvider;

// The groups tab of the species manager: the groups of one mode, each with its edit row, and
// the form that adds a custom group. Every change goes to the catalog at once.
class GroupEditor : public QWidget
{
    Q_OBJECT
public:
    GroupEditor(const Messages &messages, SpeciesProvider &species, ToastProvider &toasts,
                SpeciesType mode, QWidget *parent = nullptr);

    void handleAddGroup();
    void handleSaveGroup();
    void handleEditGroup(const QString &id);
    void handleSaveEditGroup();
    void handleDeleteGroup(const QString &id);
    void handleCancelEdit();
    void resetForms();

    bool isAddFormOpen() const { return m_showAddGroup; }
    std::optional<QString> editingGroupId() const { return m_editingGroupId; }
    const GroupRow::Form &groupForm() const { return m_groupForm; }
    const GroupRow::Form &editGroupForm() const { return m_editGroupForm; }

    QLabel *title() const { return m_title; }
    ActionButton *addButton() const { return m_add; }
    Notice *emptyNotice() const { return m_empty; }
    QList<GroupRow *> rows() const { return m_rows; }
    GroupRow *row(const QString &id) const;
    QWidget *addForm() const { return m_form; }
    QLineEdit *formName() const { return m_formName; }
    QPlainTextEdit *formDescription() const { return m_formDescription; }
    ColorButton *formColor() const { return m_formColor; }
    ActionButton *formSave() const { return m_formSave; }
    ActionButton *formCancel() const { return m_formCancel; }
    void setColorPicker(const ColorPicker &picker);

Q_SIGNALS:
    // The add form's Cancel: both editors reset their forms.
    void resetAllRequested();
    // The add form opened; the manager scrolls it into view.
    void addFormOpened(QWidget *form);

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildForm();
    QList<SpeciesGroup> groups() const;
    void refresh();
    void retranslate();

    const Messages &m_messages;
    SpeciesProvider &m_species;
    ToastProvider &m_toasts;
    SpeciesType m_mode;
    ColorPicker m_picker = &platformColorPicker;

    bool m_showAddGroup = false;
    std::optional<QString> m_editingGroupId;
    GroupRow::Form m_groupForm;
    GroupRow::Form m_editGroupForm;

    QLabel *m_title;
    ActionButton *m_add;
    QVBoxLayout *m_list;
    QWidget *m_listHost = nullptr;
    QList<GroupRow *> m_rows;
    Notice *m_empty;
    QWidget *m_form;
    QLabel *m_formTitle;
    QLabel *m_formNameLabel;
    QLineEdit *m_formName;
    ColorButton *m_formColor;
    QLabel *m_formColorCaption;
    QLabel *m_formDescriptionLabel;
    QPlainTextEdit *m_formDescription;
    ActionButton *m_formSave;
    ActionButton *m_formCancel;
};

} // namespace duvuved
