#pragma once

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace duvuved {

class ActionButton;
class CatalogRow;
class Messages;
class Notice;

// The add/edit/delete flow the tabs of the species manager share: a title and
// an add button over the list of rows, one row at a time open for editing, and
// the add form under the list. Each tab supplies its rows, the fields of its
// form, its checks and what it asks of the catalog.
class CatalogEditor : public QWidget
{
    Q_OBJECT
public:
    void handleCancelEdit();
    void resetForms();

    bool isAddFormOpen() const { return m_addFormOpen; }
    QLabel *title() const { return m_title; }
    ActionButton *addButton() const { return m_add; }
    Notice *emptyNotice() const { return m_empty; }
    QWidget *addForm() const { return m_form; }
    QLineEdit *formName() const { return m_formName; }
    ActionButton *formSave() const { return m_formSave; }
    ActionButton *formCancel() const { return m_formCancel; }

Q_SIGNALS:
    // The add form's Cancel: both editors reset their forms.
    void resetAllRequested();
    // The add form opened; the manager scrolls it into view.
    void addFormOpened(QWidget *form);

protected:
    // Lays out the title and the add button at the top of the returned column.
    CatalogEditor(const Messages &messages, QWidget *parent);

    // Adds the list and the notice shown when it is empty to `column`.
    void addList(QVBoxLayout *column);
    // Starts the add form, named `objectName`: its frame, title, and the name
    // label and field that the tab places among its own fields in the returned
    // column.
    QVBoxLayout *startForm(const QString &objectName);
    // Ends the add form with Save and Cancel and adds it, hidden, to `column`
    // over a stretch.
    void finishForm(QVBoxLayout *formColumn, QVBoxLayout *column);
    // Shows the add form, its fields set by the tab, with the name field focused.
    void showAddForm();

    // A fresh host for the rows in place of the last one, whose rows are
    // forgotten.
    QVBoxLayout *renewListHost();
    // Adds `row` of the item `id` under the others; its buttons go to the tab's
    // handlers.
    void addRow(QVBoxLayout *rows, CatalogRow *row, const QString &id, bool edited);
    // Opens the row of `id` for editing, its name field focused.
    void openEditRow(const QString &id);
    CatalogRow *catalogRow(const QString &id) const;
    const QList<CatalogRow *> &catalogRows() const { return m_rows; }

    // What each tab supplies.
    virtual void clearForms() = 0;
    virtual void refresh() = 0;
    virtual void saveAddForm() = 0;
    virtual void saveEditRow() = 0;
    virtual void editItem(const QString &id) = 0;
    virtual void deleteItem(const QString &id) = 0;

    const Messages &m_messages;
    std::optional<QString> m_editingId;
    QVBoxLayout *m_column;
    QLabel *m_title;
    ActionButton *m_add;
    Notice *m_empty = nullptr;
    QLabel *m_formTitle = nullptr;
    QLabel *m_formNameLabel = nullptr;

private:
    bool m_addFormOpen = false;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_listHost = nullptr;
    QList<CatalogRow *> m_rows;
    QWidget *m_form = nullptr;
    QLineEdit *m_formName = nullptr;
    ActionButton *m_formSave = nullptr;
    ActionButton *m_formCancel = nullptr;
};

} // namespace duvuved
