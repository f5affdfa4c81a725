#pragma once

#include "categories/Category.h"

#include <QWidget>

namespace duvuved {

class ActionButton;
class CategoryColorButton;
class Messages;

// One category of the category manager, not being edited: the button in its colour with its
// chips, and on a light grey strip the edit and delete buttons. Delete is disabled while a
// cell uses the category.
class CategoryItem : public QWidget
{
    Q_OBJECT
public:
    explicit CategoryItem(const Messages &messages, QWidget *parent = nullptr);

    const Category &category() const { return m_category; }
    // Shows `category`, marked custom unless built in and in use when a cell holds it.
    void setItem(const Category &category, bool builtIn, bool inUse, bool highlighted);
    bool isInUse() const { return m_inUse; }

    CategoryColorButton *colorButton() const { return m_button; }
    ActionButton *editButton() const { return m_edit; }
    ActionButton *deleteButton() const { return m_delete; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const Messages &m_messages;
    Category m_category;
    bool m_builtIn = false;
    bool m_inUse = false;
    CategoryColorButton *m_button;
    ActionButton *m_edit;
    ActionButton *m_delete;
};

} // namespace duvuved
