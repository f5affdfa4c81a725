#pragma once

#include "CatalogEditor.h"
#include "SpeciesRow.h"
#include "species/SpeciesType.h"

class QComboBox;

namespace duvuved {

class SelectField;
class SpeciesProvider;
class SpecimenProvider;
class ToastProvider;

// The species tab of the species manager: the species of one mode, all or those
// of the filter group, each with its edit row, and the form that adds a custom
// species.
class SpeciesEditor : public CatalogEditor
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

    std::optional<QString> editingSpeciesId() const { return m_editingId; }
    const SpeciesRow::Form &speciesForm() const { return m_speciesForm; }

    SelectField *filterField() const { return m_filterField; }
    Notice *noGroupsNotice() const { return m_noGroups; }
    QList<SpeciesRow *> rows() const;
    SpeciesRow *row(const QString &id) const;
    QComboBox *formGroup() const { return m_formGroup; }

protected:
    void changeEvent(QEvent *event) override;
    void clearForms() override;
    void refresh() override;
    void saveAddForm() override { handleSaveSpecies(); }
    void saveEditRow() override { handleSaveEditSpecies(); }
    void editItem(const QString &id) override { handleEditSpecies(id); }
    void deleteItem(const QString &id) override { handleDeleteSpecies(id); }

private:
    void buildForm();
    QList<SpeciesGroup> groups() const;
    QList<Species> listed() const;
    void refillGroupSelectors();
    void updateFormSave();
    void retranslate();

    SpeciesProvider &m_species;
    const SpecimenProvider &m_specimens;
    ToastProvider &m_toasts;
    SpeciesType m_mode;

    QString m_filter;
    SpeciesRow::Form m_speciesForm;
    SpeciesRow::Form m_editSpeciesForm;

    SelectField *m_filterField;
    Notice *m_noGroups;
    QLabel *m_formGroupLabel;
    QComboBox *m_formGroup;
};

} // namespace duvuved
