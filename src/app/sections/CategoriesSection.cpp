/*
 * Keeps a column of CategoryButtons in step with a CategoryProvider. A change to the list reuses,
 * adds or deletes buttons by position, while a change of selection only re-marks them. Clicking a
 * button asks the provider to select its category, and the provider's selectedCategoryChanged
 * signal then marks that button. Labels, accessible names and key hints are applied again after
 * each rebuild and on language change.
 */
#include "CategoriesSection.h"

#include "CategoryButton.h"
#include "base/widgets/KeyHint.h"
#include "categories/CategoryDisplayName.h"
#include "categories/CategoryProvider.h"

#include <QEvent>
#include <QVBoxLayout>

namespace duvuved {

CategoriesSection::CategoriesSection(const Messages &messages, CategoryProvider &categories,
                                     QWidget *parent)
    : QWidget(parent), m_messages(messages), m_categories(categories)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    connect(&m_categories, &CategoryProvider::categoriesChanged, this, &CategoriesSection::rebuild);
    connect(&m_categories, &CategoryProvider::selectedCategoryChanged, this,
            &CategoriesSection::refreshSelection);
    // Builds the first set of buttons from the provider's current list.
    rebuild();
}

void CategoriesSection::rebuild()
{
    const QList<Category> &categories = m_categories.categories();
    // Buttons are reused in place; only a change of count adds or removes some.
    while (m_buttons.size() > categories.size())
        delete m_buttons.takeLast();
    // Surplus buttons are deleted from the end first. Positions that already have a button get the
    // new category, and the rest get new buttons. For example, with 5 buttons and 3 categories,
    // buttons 3 and 4 are deleted and buttons 0 to 2 are updated.
    for (qsizetype i = 0; i < categories.size(); ++i) {
        if (i < m_buttons.size()) {
            m_buttons[i]->setCategory(categories[i]);
            continue;
        }
        auto *button = new CategoryButton(categories[i], this);
        connect(button, &CategoryButton::clicked, this,
                [this, button] { m_categories.setCategory(button->category()); });
        m_column->addWidget(button);
        m_buttons.append(button);
    }
    retranslate();
    // Selection is worked out again here because setCategory leaves a button's selected flag as it
    // was.
    refreshSelection();
}

void CategoriesSection::refreshSelection()
{
    const std::optional<Category> &selected = m_categories.selectedCategory();
    // Buttons are matched by id, so a selected category whose other fields changed still marks its
    // button. No button is marked when nothing is selected.
    for (CategoryButton *button : std::as_const(m_buttons))
        button->setSelected(selected && selected->id == button->category().id);
}

void CategoriesSection::retranslate()
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setKeyHint(KeyHint::text(int(i)));
    for (CategoryButton *button : std::as_const(m_buttons)) {
        button->setText(categoryDisplayName(button->category(), m_messages));
        // The accessible name copies the shown localized text, so a screen reader reads the same
        // name.
        button->setAccessibleName(button->text());
    }
}

void CategoriesSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace duvuved
