/*
 * Declares the groups tab, which routes the CatalogEditor hooks to its public handlers so that the
 * base's buttons and direct callers run the same code. It holds two forms, one behind the add form
 * and one behind the row being edited.
 */
#pragma once

#include "CatalogEditor.h"
#include "ColorPicker.h"
#include "GroupRow.h"
#include "species/SpeciesType.h"

class QPlainTextEdit;

namespace duvuved {

class ColorButton;
class SpeciesProvider;
class ToastProvider;

// The groups tab of the species manager: the groups of one mode, each with its
// edit row, and the form that adds a custom group. Every change goes to the
// catalog at once.
class GroupEditor : public CatalogEditor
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

    std::optional<QString> editingGroupId() const { return m_editingId; }
    const GroupRow::Form &groupForm() const { return m_groupForm; }
    const GroupRow::Form &editGroupForm() const { return m_editGroupForm; }

    QList<GroupRow *> rows() const;
    GroupRow *row(const QString &id) const;
    QPlainTextEdit *formDescription() const { return m_formDescription; }
    ColorButton *formColor() const { return m_formColor; }
    void setColorPicker(const ColorPicker &picker);

protected:
    void changeEvent(QEvent *event) override;
    void clearForms() override;
    void refresh() override;
    // Each hook forwards to the matching public handler.
    void saveAddForm() override { handleSaveGroup(); }
    void saveEditRow() override { handleSaveEditGroup(); }
    void editItem(const QString &id) override { handleEditGroup(id); }
    void deleteItem(const QString &id) override { handleDeleteGroup(id); }

private:
    void buildForm();
    QList<SpeciesGroup> groups() const;
    void retranslate();

    SpeciesProvider &m_species;
    ToastProvider &m_toasts;
    SpeciesType m_mode;
    // The platform chooser until setColorPicker replaces it; each edit row built by refresh
    // receives it.
    ColorPicker m_picker = &platformColorPicker;

    // Backs the add form; reset by handleAddGroup and clearForms.
    GroupRow::Form m_groupForm;
    // Backs the open edit row and outlives refresh, which rebuilds that row from it.
    GroupRow::Form m_editGroupForm;

    ColorButton *m_formColor;
    QLabel *m_formColorCaption;
    QLabel *m_formDescriptionLabel;
    QPlainTextEdit *m_formDescription;
};

} // namespace duvuved
