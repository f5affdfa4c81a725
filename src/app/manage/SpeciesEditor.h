#pragma once

#include "SpeciesRow.h"
#include "species/SpeciesType.h"

#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace duvuved {

class ActionButton;
class Messages;
class Notice;
class SelectField;
class SpeciesProvider;
class SpecimenProvider;
class ToastProvider;

// The species tab of the species manager: the species of one mode, all or those of the
// filter group, each with its edit row, and the form that adds a custom species.
class SpeciesEditor : public QWidget
{
    Q_OBJECT
public:
    SpeciesEditor(const Messages &messages, SpeciesProvider &species,
                  const SpecimenProvider &specimens, ToastProvider &toasts, SpeciesType mode,
                  QWidget *parent = nullptr);

    // The group filter: a group id, empty for all groups.
    QString filter() const { return m_filter; }
    void setFilter(const QString &groupId);

    void handleAddSpecies();
    void handleSaveSpecies();
    void handleEditSpecies(const QString &id);
    void handleSaveEditSpecies();
    void handleDeleteSpecies(const QString &id);
    void handleCancelEdit();
    void resetForms();

    bool isAddFormOpen() const { return m_showAddSpecies; }
    std::optional<QString> editingSpeciesId() const { return m_editingSpeciesId; }
    const SpeciesRow::Form &speciesForm() const { return m_speciesForm; }

    QLabel *title() const { return m_title; }
    ActionButton *addButton() const { return m_add; }
    SelectField *filterField() const { return m_filterField; }
    Notice *noGroupsNotice() const { return m_noGroups; }
    Notice *emptyNotice() const { return m_empty; }
    QList<SpeciesRow *> rows() const { return m_rows; }
    SpeciesRow *row(const QString &id) const;
    QWidget *addForm() const { return m_form; }
    QLineEdit *formName() const { return m_formName; }
    QComboBox *formGroup() const { return m_formGroup; }
    ActionButton *formSave() const { return m_formSave; }
    ActionButton *formCancel() const { return m_formCancel; }

Q_SIGNALS:
    void resetAllRequested();
    void addFormOpened(QWidget *form);

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildForm();
    QList<SpeciesGroup> groups() const;
    QList<Species> listed() const;
    void refresh();
    void refillGroupSelectors();
    void updateFormSave();
    void retranslate();

    const Messages &m_messages;
    SpeciesProvider &m_species;
    const SpecimenProvider &m_specimens;
    ToastProvider &m_toasts;
    SpeciesType m_mode;

    QString m_filter;
    bool m_showAddSpecies = false;
    std::optional<QString> m_editingSpeciesId;
    SpeciesRow::Form m_speciesForm;
    SpeciesRow::Form m_editSpeciesForm;

    QLabel *m_title;
    ActionButton *m_add;
    SelectField *m_filterField;
    Notice *m_noGroups;
    QVBoxLayout *m_list;
    QWidget *m_listHost = nullptr;
    QList<SpeciesRow *> m_rows;
    Notice *m_empty;
    QWidget *m_form;
    QLabel *m_formTitle;
    QLabel *m_formNameLabel;
    QLineEdit *m_formName;
    QLabel *m_formGroupLabel;
    QComboBox *m_formGroup;
    ActionButton *m_formSave;
    ActionButton *m_formCancel;
};

} // namespace duvuved
