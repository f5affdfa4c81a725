#pragma once

#include <QWidget>

class QHBoxLayout;
class QLineEdit;

namespace duvuved {

class ActionButton;
class Messages;

// What the rows of the species manager's tabs share. Shown: a colour disc, the
// name with a "Custom" chip, a second line, what the row adds, edit and delete.
// Edited: the name field between what the row puts before and after it, confirm
// and cancel; Enter in the name confirms. The kind of row supplies its fields
// and what its confirm button asks for.
class CatalogRow : public QWidget
{
    Q_OBJECT
public:
    // The group's or the species' id.
    QString id() const { return m_id; }
    ActionButton *editButton() const { return m_edit; }
    ActionButton *deleteButton() const { return m_delete; }
    QLineEdit *nameField() const { return m_name; }
    ActionButton *confirmButton() const { return m_confirm; }
    ActionButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void editRequested();
    void deleteRequested();
    void confirmed();
    void cancelled();

protected:
    CatalogRow(const QString &id, QWidget *parent);

    // Lays out the shown row: the disc of `color` (`discSize` px), `name` (with
    // the "Custom" chip when `custom`) over `secondLine` (left out when empty),
    // then `extra` (when given), edit and delete.
    void buildShown(const Messages &messages, const QString &color, int discSize,
                    const QString &name, bool custom, const QString &secondLine,
                    QWidget *extra = nullptr);
    // Starts the edited row: `disc` (when given), then the name field holding
    // `name`. The row adds its own fields to the returned layout, then calls
    // finishEdited.
    QHBoxLayout *startEdited(const Messages &messages, const QString &name,
                             const QString &placeholderKey, QWidget *disc = nullptr);
    // Ends the edited row with confirm and cancel.
    void finishEdited(QHBoxLayout *row);

    // A disc of `color`, `size` px across.
    static QWidget *disc(const QString &color, int size, QWidget *parent);

private:
    QString m_id;
    ActionButton *m_edit = nullptr;
    ActionButton *m_delete = nullptr;
    QLineEdit *m_name = nullptr;
    ActionButton *m_confirm = nullptr;
    ActionButton *m_cancel = nullptr;
};

} // namespace duvuved
