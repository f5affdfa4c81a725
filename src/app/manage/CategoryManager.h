#pragma once

#include "CategoryEditRow.h"
#include "categories/Category.h"
#include "categories/CategoryMode.h"

#include <QList>
#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace duvuved {

class ActionButton;
class CategoryItem;
class CategoryProvider;
class Messages;
class ModeSwitch;
class Notice;

// Edits the category list: add, rename and recolour categories, delete those no cell uses,
// and switch between the simple and the detailed built-in list keeping the categories in use.
// Every change goes to the list at once; the cells are never changed here. Its own state
// (the edited category, the new entry, the highlight, the notice) lasts as long as the view.
class CategoryManager : public QWidget
{
    Q_OBJECT
public:
    // How long the notice stays after a switch of lists.
    static constexpr int kNoticeAfterSwitchMs = 5000;

    CategoryManager(const Messages &messages, CategoryProvider &categories,
                    QWidget *parent = nullptr);

    // --- Operations, as the buttons call them ---
    void switchLists();
    void startAdd();
    void startEdit(const QString &id);
    // Refused with the error notice while a cell uses the category.
    void deleteCategory(const QString &id);
    void toggleHighlight(const QString &color);

    // --- State ---
    bool isCustom() const { return m_custom; }
    CategoryMode mode() const { return m_mode; }
    std::optional<QString> editingId() const { return m_editingId; }
    bool hasNewEntry() const { return m_newEntry.has_value(); }
    std::optional<QString> highlightedColor() const { return m_highlighted; }
    int focusedIndex() const { return m_focusedIndex; }
    bool isNoticeShown() const;
    QString noticeText() const;

    // --- Parts, for whoever drives the view ---
    QLabel *modeCaption() const { return m_caption; }
    ModeSwitch *modeSwitch() const { return m_switch; }
    ActionButton *addButton() const { return m_add; }
    Notice *notice() const { return m_notice; }
    Notice *customNotice() const { return m_customNotice; }
    QLabel *emptyText() const { return m_empty; }
    QScrollArea *listArea() const { return m_scroll; }
    // The item of the category at `index` of the list (hidden while it is edited).
    CategoryItem *item(int index) const;
    CategoryEditRow *editRow() const { return m_editRow; }
    CategoryEditRow *newEntryRow() const { return m_newRow; }
    void setColorPicker(const ColorPicker &picker);

protected:
    void changeEvent(QEvent *event) override;

private:
    void evaluateList();
    void refresh();
    void retranslate();
    void showNotice(const QString &key, bool error);
    void writeEdited(const QString &name, const QString &color);
    bool isInUse(const QString &id) const;
    void endEditing();

    const Messages &m_messages;
    CategoryProvider &m_categories;

    std::optional<QString> m_editingId;
    std::optional<Category> m_newEntry; // id unused until confirmed
    std::optional<QString> m_highlighted;
    int m_focusedIndex = -1;
    bool m_custom = false;
    CategoryMode m_mode = CategoryMode::Simple;
    QString m_noticeKey;
    QTimer m_noticeTimer;

    QLabel *m_title;
    QLabel *m_caption;
    ModeSwitch *m_switch;
    ActionButton *m_add;
    Notice *m_notice;
    Notice *m_customNotice;
    QScrollArea *m_scroll;
    QVBoxLayout *m_list;
    QLabel *m_empty;
    QList<CategoryItem *> m_items;
    CategoryEditRow *m_editRow;
    CategoryEditRow *m_newRow;
};

} // namespace duvuved
