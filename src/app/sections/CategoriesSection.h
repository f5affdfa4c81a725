#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace duvuved {

class CategoryButton;
class CategoryProvider;
class Messages;

// The body of the Categories section: one button per category, in the order of the list, each
// selecting its category for painting the grid cells. The selected one is marked.
class CategoriesSection : public QWidget
{
    Q_OBJECT
public:
    CategoriesSection(const Messages &messages, CategoryProvider &categories,
                      QWidget *parent = nullptr);

    const QList<CategoryButton *> &buttons() const { return m_buttons; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void refreshSelection();
    void retranslate();

    const Messages &m_messages;
    CategoryProvider &m_categories;
    QVBoxLayout *m_column;
    QList<CategoryButton *> m_buttons;
};

} // namespace duvuved
