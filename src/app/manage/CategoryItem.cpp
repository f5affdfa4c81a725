/*
 * Builds the shown row of a category: a CategoryColorButton with the name and chips, followed by a
 * grey strip with edit and delete buttons. setItem stores the category and its flags, then sets
 * the colours, highlight and delete state. retranslate builds the name, chips and tooltips from
 * that stored state, so a language change redraws them with nothing else to supply.
 */
#include "CategoryItem.h"

#include "CategoryColorButton.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Theme.h"
#include "categories/CategoryColors.h"
#include "categories/CategoryDisplayName.h"
#include "categories/CellColors.h"

#include <QEvent>
#include <QHBoxLayout>

namespace duvuved {

CategoryItem::CategoryItem(const Messages &messages, QWidget *parent)
    : QWidget(parent), m_messages(messages)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(Theme::spacing / 2);
    m_button = new CategoryColorButton(this);
    row->addWidget(m_button, 1);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("categoryItemActions"));
    // The id selector gives only the strip its grey rounded background, not the buttons inside it.
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setStyleSheet(
        QStringLiteral("#categoryItemActions { background: #f5f5f5; border-radius: 4px; }"));
    auto *actions = new QHBoxLayout(strip);
    actions->setContentsMargins(2, 0, 2, 0);
    actions->setSpacing(0);
    m_edit = new ActionButton(ActionButton::Variant::Text, Theme::primary, QStringLiteral("edit"),
                              strip);
    m_delete = new ActionButton(ActionButton::Variant::Text, Theme::error, QStringLiteral("delete"),
                                strip);
    m_edit->setButtonSize(ActionButton::Size::Small);
    m_delete->setButtonSize(ActionButton::Size::Small);
    actions->addWidget(m_edit);
    actions->addWidget(m_delete);
    row->addWidget(strip);
    retranslate();
}

void CategoryItem::setItem(const Category &category, bool builtIn, bool inUse, bool highlighted)
{
    m_category = category;
    m_builtIn = builtIn;
    m_inUse = inUse;
    const QColor fill = categoryQColor(category.color);
    // An invalid category colour falls back to light grey. The text colour comes from the colour
    // string checked against Theme::paper.
    m_button->setLook(fill.isValid() ? fill : QColor(Qt::lightGray),
                      QColor(contrastTextColor(category.color, Theme::paper)));
    m_button->setHighlighted(highlighted);
    // A category in use cannot be deleted, so its delete button is disabled.
    m_delete->setEnabled(!inUse);
    // Runs after the flags are stored because the chips and the delete tooltip depend on them.
    retranslate();
}

void CategoryItem::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void CategoryItem::retranslate()
{
    m_button->setText(categoryDisplayName(m_category, m_messages));
    const QColor contrast(contrastTextColor(m_category.color, Theme::paper));
    QList<CategoryColorButton::Chip> chips;
    // "Custom" is added before "In use"; the button lays chips out in list order at its right end,
    // so "In use" sits at the far right.
    if (!m_builtIn)
        chips.append({m_messages.text(QStringLiteral("categoryManager.custom")),
                      QColor(0, 0, 0, 26), contrast});
    if (m_inUse)
        chips.append({m_messages.text(QStringLiteral("categoryManager.inUse")),
                      QColor(255, 255, 255, 153), QColor(0, 0, 0, 179)});
    m_button->setChips(chips);
    m_edit->setToolTip(m_messages.text(QStringLiteral("categoryManager.edit")));
    // While delete is disabled, its tooltip says why the category cannot be deleted.
    m_delete->setToolTip(m_messages.text(m_inUse ? QStringLiteral("categoryManager.cannotDelete")
                                                 : QStringLiteral("categoryManager.delete")));
}

} // namespace duvuved
