/*
 * Builds the category manager view and keeps it in step with the provider. Each operation writes a
 * whole new list through setCategories, and the provider's categoriesChanged and
 * cellCategoriesChanged signals bring the view back through evaluateList and refresh. refresh
 * reuses a pool of CategoryItem widgets, grown or shrunk to the list length, and rebuilds the
 * column so the edit row sits right under the edited item, followed by the new-entry row, the
 * empty text and a stretch. Editing and adding never overlap: startAdd refuses while either is
 * active, and startEdit drops any new entry. retranslate rebuilds every text from message keys,
 * including that of the last notice shown.
 */
#include "CategoryManager.h"

#include "CategoryColorButton.h"
#include "CategoryItem.h"
#include "ModeSwitch.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/DialogParts.h"
#include "base/widgets/Notice.h"
#include "base/widgets/ThemedLabel.h"
#include "categories/CategoryColors.h"
#include "categories/CategoryListSwitch.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QUuid>
#include <QVBoxLayout>

namespace duvuved {

// The final evaluateList, retranslate, refresh order matters: the caption and switch tooltip read
// m_custom and m_mode, which evaluateList sets from the current list.
CategoryManager::CategoryManager(const Messages &messages, CategoryProvider &categories,
                                 QWidget *parent)
    : QWidget(parent), m_messages(messages), m_categories(categories)
{
    auto *column = makeDialogColumn(this, Theme::spacing);

    auto *header = new QHBoxLayout;
    header->setSpacing(Theme::spacing);
    m_title = makeLabel(Theme::TextRole::Title, this);
    m_caption = makeLabel(Theme::TextRole::Secondary, this);
    m_switch = new ModeSwitch(this);
    m_add = new ActionButton(ActionButton::Variant::Outlined, Theme::primary, QStringLiteral("add"),
                             this);
    m_add->setButtonSize(ActionButton::Size::Small);
    header->addWidget(m_title, 1);
    header->addWidget(m_caption);
    header->addWidget(m_switch);
    header->addWidget(m_add);
    column->addLayout(header);

    // The notice stays hidden until showNotice; closing it or the timer only hides it again.
    m_notice = new Notice(Severity::Info, Notice::Variant::Standard, this);
    m_notice->setClosable(true);
    m_notice->hide();
    column->addWidget(m_notice);
    // Shown or hidden by refresh according to m_custom.
    m_customNotice = new Notice(Severity::Info, Notice::Variant::Outlined, this);
    column->addWidget(m_customNotice);
    column->addWidget(makeDivider(this));

    m_scroll = makeVerticalScrollArea(this);
    // A fixed height makes long lists scroll instead of growing the dialog.
    m_scroll->setFixedHeight(300);
    // listWidget hosts the items, both edit rows and the empty text; refresh decides their order
    // in m_list.
    auto *listWidget = new QWidget(m_scroll);
    m_list = new QVBoxLayout(listWidget);
    m_list->setContentsMargins(0, 0, 4, 0);
    m_list->setSpacing(Theme::spacing / 2);
    m_scroll->setWidget(listWidget);
    column->addWidget(m_scroll);

    m_empty = makeLabel(Theme::TextRole::Secondary, listWidget);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_editRow = new CategoryEditRow(messages, false, listWidget);
    m_newRow = new CategoryEditRow(messages, true, listWidget);

    // Single shot: started by switchLists, it hides the notice once kNoticeAfterSwitchMs has
    // passed.
    m_noticeTimer.setSingleShot(true);
    m_noticeTimer.setInterval(kNoticeAfterSwitchMs);
    connect(&m_noticeTimer, &QTimer::timeout, m_notice, &QWidget::hide);
    connect(m_notice, &Notice::closeRequested, m_notice, &QWidget::hide);
    connect(m_switch, &ModeSwitch::clicked, this, &CategoryManager::switchLists);
    connect(m_add, &ActionButton::clicked, this, &CategoryManager::startAdd);

    // Edits of an existing category go to the list on every keystroke and colour choice, so the
    // provider sees each change at once.
    connect(m_editRow, &CategoryEditRow::nameEdited, this,
            [this](const QString &name) { writeEdited(name, m_editRow->color()); });
    // The picked hex becomes a colour with alpha 0.5; text hexToRgba cannot read leaves the
    // category as it was.
    connect(m_editRow, &CategoryEditRow::colorChosen, this, [this](const QString &hex) {
        if (const auto rgba = hexToRgba(hex, 0.5))
            writeEdited(m_editRow->name(), *rgba);
    });
    // Confirming with a blank or all-space name does nothing and keeps the row open.
    connect(m_editRow, &CategoryEditRow::confirmed, this, [this] {
        if (m_editRow->name().trimmed().isEmpty())
            return;
        writeEdited(m_editRow->name(), m_editRow->color());
        endEditing();
    });
    connect(m_editRow, &CategoryEditRow::cancelled, this, &CategoryManager::endEditing);

    // Unlike the edit row, the new row only changes m_newEntry; nothing reaches the list until it
    // is confirmed.
    connect(m_newRow, &CategoryEditRow::nameEdited, this, [this](const QString &name) {
        if (m_newEntry)
            m_newEntry->name = name;
    });
    connect(m_newRow, &CategoryEditRow::colorChosen, this, [this](const QString &hex) {
        const auto rgba = hexToRgba(hex, 0.5);
        if (m_newEntry && rgba) {
            m_newEntry->color = *rgba;
            m_newRow->setColor(*rgba);
        }
    });
    // A new entry gets a fresh UUID without braces as its id. m_newEntry is cleared before
    // setCategories, so any refresh that call leads to already hides the new row.
    connect(m_newRow, &CategoryEditRow::confirmed, this, [this] {
        if (!m_newEntry || m_newEntry->name.trimmed().isEmpty())
            return;
        Category added = *m_newEntry;
        added.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_newEntry.reset();
        QList<Category> list = m_categories.categories();
        list.append(added);
        m_categories.setCategories(list);
        refresh();
    });
    connect(m_newRow, &CategoryEditRow::cancelled, this, [this] {
        m_newEntry.reset();
        refresh();
    });

    // A new list may turn custom, change mode or lose the edited category, so it is evaluated
    // before the rows are rebuilt.
    connect(&m_categories, &CategoryProvider::categoriesChanged, this, [this] {
        evaluateList();
        refresh();
    });
    // Cell changes only alter the in-use marks, which refresh recomputes.
    connect(&m_categories, &CategoryProvider::cellCategoriesChanged, this,
            &CategoryManager::refresh);
    evaluateList();
    retranslate();
    refresh();
}

// A custom list keeps the last known m_mode, which switchLists still starts from. An editing id
// whose category is no longer listed is dropped, so refresh shows no edit row for it.
void CategoryManager::evaluateList()
{
    const QList<Category> &list = m_categories.categories();
    m_custom = isCustomCategorySet(list);
    if (!m_custom)
        m_mode = detectCategoryMode(list);
    if (m_editingId) {
        const bool stillListed = std::any_of(
            list.cbegin(), list.cend(), [this](const Category &c) { return c.id == *m_editingId; });
        if (!stillListed)
            m_editingId.reset();
    }
}

// Walks every cell without stopping early; true when any cell holds a category with this id.
bool CategoryManager::isInUse(const QString &id) const
{
    bool used = false;
    m_categories.cellCategories().forEach(
        [&](int, const Category &category) { used = used || category.id == id; });
    return used;
}

// switchCategoryList picks the other built-in list and reports whether categories used by cells
// were kept; only then is the info notice shown. The list is marked non-custom, and the timer
// starts even when no notice was shown, where hiding changes nothing.
void CategoryManager::switchLists()
{
    const CategoryListSwitch switched = switchCategoryList(m_mode, m_categories.cellCategories());
    if (switched.preserved)
        showNotice(DUVUVED_MESSAGE_ID("categoryManager.preserved"), false);
    m_mode = switched.mode;
    m_custom = false;
    m_categories.setCategories(switched.categories);
    refresh();
    m_noticeTimer.start();
}

// The new entry starts with an empty id and name and a random colour.
void CategoryManager::startAdd()
{
    if (m_editingId || m_newEntry)
        return;
    m_newEntry = Category{QString(), QString(), randomCategoryColor()};
    m_newRow->setValues(QString(), m_newEntry->color);
    refresh();
    m_newRow->nameField()->setFocus();
    // Once the list has laid the new row out.
    QTimer::singleShot(0, this, [this] { m_scroll->ensureWidgetVisible(m_newRow); });
}

// An unknown id is ignored. Otherwise any unconfirmed new entry is discarded, and an edit already
// open moves to this category.
void CategoryManager::startEdit(const QString &id)
{
    const QList<Category> &list = m_categories.categories();
    const auto found =
        std::find_if(list.cbegin(), list.cend(), [&](const Category &c) { return c.id == id; });
    if (found == list.cend())
        return;
    m_newEntry.reset();
    m_editingId = id;
    m_editRow->setValues(found->name, found->color);
    refresh();
    m_editRow->nameField()->setFocus();
}

// No refresh here: the view follows once the provider reports the new list. Every category
// carrying this id is removed.
void CategoryManager::deleteCategory(const QString &id)
{
    if (isInUse(id)) {
        showNotice(DUVUVED_MESSAGE_ID("categoryManager.deleteInUse"), true);
        return;
    }
    QList<Category> list = m_categories.categories();
    list.removeIf([&](const Category &c) { return c.id == id; });
    m_categories.setCategories(list);
}

// The highlight is by colour, so every category of that colour is marked; clicking the same colour
// again clears it.
void CategoryManager::toggleHighlight(const QString &color)
{
    if (m_highlighted == color)
        m_highlighted.reset();
    else
        m_highlighted = color;
    refresh();
}

// Without an open edit this does nothing. The edit row's swatch is set as well, so it shows the
// converted rgba value rather than the picked hex.
void CategoryManager::writeEdited(const QString &name, const QString &color)
{
    if (!m_editingId)
        return;
    QList<Category> list = m_categories.categories();
    for (Category &category : list)
        if (category.id == *m_editingId) {
            category.name = name;
            category.color = color;
        }
    m_editRow->setColor(color);
    m_categories.setCategories(list);
}

void CategoryManager::endEditing()
{
    m_editingId.reset();
    refresh();
}

// isHidden is true only after an explicit hide, so this holds even while the manager itself is not
// on screen.
bool CategoryManager::isNoticeShown() const
{
    return !m_notice->isHidden();
}

QString CategoryManager::noticeText() const
{
    return m_notice->text();
}

// The key is kept so that retranslate can show the same notice in a new language.
void CategoryManager::showNotice(const QString &key, bool error)
{
    m_noticeKey = key;
    m_notice->setSeverity(error ? Severity::Error : Severity::Info);
    m_notice->setText(m_messages.text(key));
    m_notice->show();
}

// Out-of-range indexes, negative ones included, give nullptr.
CategoryItem *CategoryManager::item(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void CategoryManager::setColorPicker(const ColorPicker &picker)
{
    m_editRow->setColorPicker(picker);
    m_newRow->setColorPicker(picker);
}

// The ids held by cells are gathered once, so each item's in-use test is a set lookup.
void CategoryManager::refresh()
{
    const QList<Category> &list = m_categories.categories();
    QSet<QString> used;
    m_categories.cellCategories().forEach(
        [&](int, const Category &category) { used.insert(category.id); });

    QWidget *host = m_scroll->widget();
    // Items are reused for different categories, so the lambdas capture the item and read its
    // current category on each click. The captured index stays valid because an item's place in
    // the pool is its list index.
    while (m_items.size() < list.size()) {
        auto *item = new CategoryItem(m_messages, host);
        const int index = int(m_items.size());
        connect(item->colorButton(), &CategoryColorButton::clicked, this,
                [this, item] { toggleHighlight(item->category().color); });
        connect(item->colorButton(), &CategoryColorButton::focusChanged, this,
                [this, index](bool focused) { m_focusedIndex = focused ? index : -1; });
        connect(item->editButton(), &ActionButton::clicked, this,
                [this, item] { startEdit(item->category().id); });
        connect(item->deleteButton(), &ActionButton::clicked, this,
                [this, item] { deleteCategory(item->category().id); });
        m_items.append(item);
    }
    // An item may be the one whose button got here: it goes once that click has returned.
    while (m_items.size() > list.size()) {
        // Items come off the end of the pool; hiding them takes them off screen before deleteLater
        // destroys them.
        CategoryItem *gone = m_items.takeLast();
        m_list->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }

    // Takes every entry out of the layout, widgets staying alive, so the order can be rebuilt from
    // scratch.
    while (m_list->count() > 0)
        m_list->takeAt(0);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Category &category = list.at(i);
        CategoryItem *item = m_items.at(i);
        // Built-in comes from isDefaultCategory, in use from the cell ids, and highlight from
        // colour equality.
        item->setItem(category, isDefaultCategory(category), used.contains(category.id),
                      m_highlighted == category.color);
        // The edited item is hidden, and the edit row takes its place directly after it.
        const bool edited = m_editingId == category.id;
        item->setVisible(!edited);
        m_list->addWidget(item);
        if (edited)
            m_list->addWidget(m_editRow);
    }
    m_editRow->setVisible(m_editingId.has_value());
    m_list->addWidget(m_newRow);
    m_newRow->setVisible(m_newEntry.has_value());
    m_list->addWidget(m_empty);
    // The empty text shows only for an empty list with no new entry being typed.
    m_empty->setVisible(list.isEmpty() && !m_newEntry);
    m_list->addStretch(1);

    // Adding is blocked while an edit or a new entry is open, matching the check in startAdd.
    m_add->setEnabled(!m_editingId && !m_newEntry);
    m_switch->setDetailed(m_mode == CategoryMode::Detailed);
    // A custom list dims the switch and shows the custom notice.
    m_switch->setDimmed(m_custom);
    m_customNotice->setVisible(m_custom);
    // Texts depend on m_mode and m_custom, which may have just changed.
    retranslate();
}

void CategoryManager::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void CategoryManager::retranslate()
{
    m_title->setText(m_messages.text(QStringLiteral("categoryManager.title")));
    // Custom takes precedence over the detected mode.
    m_caption->setText(m_messages.text(
        m_custom
            ? QStringLiteral("categoryManager.mode.custom")
            : (m_mode == CategoryMode::Detailed ? QStringLiteral("categoryManager.mode.detailed")
                                                : QStringLiteral("categoryManager.mode.simple"))));
    // The tooltip names the list the switch would go to, not the current one.
    m_switch->setToolTip(
        m_messages.text(m_custom ? QStringLiteral("categoryManager.switch.custom")
                                 : (m_mode == CategoryMode::Simple
                                        ? QStringLiteral("categoryManager.switch.toDetailed")
                                        : QStringLiteral("categoryManager.switch.toSimple"))));
    m_add->setText(m_messages.text(QStringLiteral("categoryManager.add")));
    m_add->setToolTip(m_messages.text(QStringLiteral("categoryManager.add.tooltip")));
    m_customNotice->setText(m_messages.text(QStringLiteral("categoryManager.customNotice")));
    m_empty->setText(m_messages.text(QStringLiteral("categoryManager.empty")));
    // Only a notice that was shown at least once is retranslated.
    if (!m_noticeKey.isEmpty())
        m_notice->setText(m_messages.text(m_noticeKey));
}

} // namespace duvuved
