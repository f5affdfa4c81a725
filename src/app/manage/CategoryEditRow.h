#pragma once

#include "ColorPicker.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace duvuved {

class ActionButton;
class Messages;

// The row of a category being edited or added: the name field, a button that opens the colour
// chooser, a swatch of the colour, confirm and cancel. It reports every keystroke and every
// chosen colour at once; what happens with them is the manager's.
class CategoryEditRow : public QWidget
{
    Q_OBJECT
public:
    // A new entry's row keeps confirm disabled while the name is blank; an edited category's
    // row keeps it enabled and the manager ignores a blank confirm.
    CategoryEditRow(const Messages &messages, bool disableConfirmWhenBlank,
                    QWidget *parent = nullptr);

    void setColorPicker(ColorPicker picker) { m_picker = std::move(picker); }
    // Shows `name` and `color` (an rgba colour of a category) without reporting them.
    void setValues(const QString &name, const QString &color);
    void setColor(const QString &color);
    QString name() const;
    QString color() const { return m_color; }

    QLineEdit *nameField() const { return m_name; }
    ActionButton *colorButton() const { return m_pick; }
    QWidget *swatch() const { return m_swatch; }
    ActionButton *confirmButton() const { return m_confirm; }
    ActionButton *cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void nameEdited(const QString &name);
    // A colour the user chose, as #rrggbb.
    void colorChosen(const QString &hex);
    void confirmed();
    void cancelled();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void updateConfirm();
    void pickColor();

    const Messages &m_messages;
    bool m_disableConfirmWhenBlank;
    ColorPicker m_picker = &platformColorPicker;
    QString m_color;
    QLineEdit *m_name;
    ActionButton *m_pick;
    QWidget *m_swatch;
    ActionButton *m_confirm;
    ActionButton *m_cancel;
};

} // namespace duvuved
