/*
 * Widget tests of the category manager. Each test builds a fixture: an English message set, a
 * category provider filled with a list and painted cells, and a shown manager window. It then
 * drives the window with QTest clicks and key presses and checks the provider's lists and the
 * manager's widgets. The switch test runs once per table row. Each other test follows one flow:
 * adding, live editing, deleting, notice timing, highlighting or the empty list.
 */
#include "TestRegistry.h"

#include "app/manage/CategoryColorButton.h"
#include "app/manage/CategoryEditRow.h"
#include "app/manage/CategoryItem.h"
#include "app/manage/CategoryManager.h"
#include "app/manage/ModeSwitch.h"
#include "base/Messages.h"
#include "base/widgets/ActionButton.h"
#include "base/widgets/Notice.h"
#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "CompareByText.h"

using namespace duvuved;

namespace {

using Cells = QList<std::pair<int, Category>>;

// A fixed user category outside the built-in lists, with an rgba colour; tests find it again by
// its id after edits.
Category gravel()
{
    return {QStringLiteral("9d1c6f3e-2b4a-4c8d-9e7f-0a1b2c3d4e5f"), QStringLiteral("Gravel"),
            QStringLiteral("rgba(10, 20, 30, 0.5)")};
}

struct CategoryManagerFixture
{
    Messages messages;
    CategoryProvider categories;
    std::unique_ptr<CategoryManager> manager;

    // Cells are written into the provider before the manager is made, so the manager starts out
    // knowing which categories are in use. The window is made active so that its widgets can take
    // focus.
    explicit CategoryManagerFixture(const QList<Category> &list = simpleCategorySet(),
                                    const Cells &cells = {})
    {
        messages.load(QStringLiteral("en"));
        categories.setCategories(list);
        CellCategories painted;
        for (const auto &[cell, category] : cells)
            painted.insert(cell, category);
        categories.setCellCategories(painted);
        manager = std::make_unique<CategoryManager>(messages, categories);
        manager->resize(560, 500);
        manager->show();
        QApplication::setActiveWindow(manager.get());
    }

    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    CategoryItem *item(int i) { return manager->item(i); }
    QString caption() { return manager->modeCaption()->text(); }
};

} // namespace

class CategoryManagerTest : public QObject
{
    Q_OBJECT
private slots:
    // A click on the switch gives the other built-in list, keeping categories in use.
    void switchKeepsCategoriesInUse_data()
    {
        QTest::addColumn<QList<Category>>("start");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("notice");
        // The "fauna in use kept" row paints this detailed category into cell 8, so it must
        // survive the switch: the simple list's 4 entries plus the kept one give 5.
        const Category fauna = detailedCategorySet().at(3);
        // The gravel row starts with 5 entries and ends with 14, the 13 detailed ones plus gravel;
        // that mix matches neither built-in list, so it is custom.
        QTest::newRow("simple to detailed")
            << simpleCategorySet() << Cells{} << 13 << "Detailed" << false << false;
        QTest::newRow("detailed to simple")
            << detailedCategorySet() << Cells{} << 4 << "Simple" << false << false;
        QTest::newRow("fauna in use kept")
            << detailedCategorySet() << Cells{{8, fauna}} << 5 << "Simple" << false << true;
        QTest::newRow("user category in use kept, list custom")
            << (simpleCategorySet() << gravel()) << Cells{{2, gravel()}} << 14 << "Custom" << true
            << true;
    }
    void switchKeepsCategoriesInUse()
    {
        QFETCH(QList<Category>, start);
        QFETCH(Cells, cells);
        QFETCH(int, count);
        QFETCH(QString, caption);
        QFETCH(bool, custom);
        QFETCH(bool, notice);
        CategoryManagerFixture f(start, cells);
        const CellCategories before = f.categories.cellCategories();
        f.click(f.manager->modeSwitch());
        QCOMPARE(f.categories.categories().size(), count);
        QCOMPARE(f.caption(), caption);
        QCOMPARE(f.manager->isCustom(), custom);
        // The custom notice and the dimmed switch follow isCustom in every row.
        QCOMPARE(f.manager->customNotice()->isVisibleTo(f.manager.get()), custom);
        QCOMPARE(f.manager->modeSwitch()->isDimmed(), custom);
        QCOMPARE(f.manager->isNoticeShown(), notice);
        // Only rows where a category in use was kept expect the preservation notice.
        if (notice)
            QCOMPARE(
                f.manager->noticeText(),
                QStringLiteral("Some categories in use have been preserved when switching lists"));
        // Each kept category is expected at the end of the new list; with at most one cell per
        // row, that is the last entry.
        for (const auto &[cell, category] : cells)
            QCOMPARE(f.categories.categories().last().id, category.id);
        QCOMPARE(f.categories.cellCategories(), before); // cells are never changed here
    }

    void switchBackAndForthAndTooltips()
    {
        CategoryManagerFixture f;
        // The tooltip names the other list; once the list matches neither built-in set, it names
        // both.
        QCOMPARE(f.manager->modeSwitch()->toolTip(), QStringLiteral("Switch to detailed list"));
        QVERIFY(!f.manager->modeSwitch()->isDetailed());
        f.click(f.manager->modeSwitch());
        QVERIFY(f.manager->modeSwitch()->isDetailed());
        QCOMPARE(f.manager->modeSwitch()->toolTip(), QStringLiteral("Switch to simple list"));
        f.click(f.manager->modeSwitch());
        // Switching twice comes back to exactly the simple set.
        QCOMPARE(f.categories.categories(), simpleCategorySet());
        // The provider is changed directly, not through the manager, and the tooltip must still
        // follow.
        f.categories.setCategories(simpleCategorySet() << gravel());
        QCOMPARE(f.manager->modeSwitch()->toolTip(),
                 QStringLiteral("Switch between simple and detailed lists"));
    }

    void addNewCategory()
    {
        CategoryManagerFixture f;
        // The picker stub ignores the current colour and always returns #0a141e, which the test
        // expects back as rgba(10, 20, 30, 0.5).
        f.manager->setColorPicker(
            [](const QString &, QWidget *) { return QStringLiteral("#0a141e"); });
        f.click(f.manager->addButton());
        CategoryEditRow *row = f.manager->newEntryRow();
        QVERIFY(row->isVisibleTo(f.manager.get()));
        // While a new entry is open, the add button is disabled, so only one entry exists at a
        // time.
        QVERIFY(!f.manager->addButton()->isEnabled());
        QVERIFY(!row->confirmButton()->isEnabled());
        QTest::keyClicks(row->nameField(), QStringLiteral("   "));
        QVERIFY(!row->confirmButton()->isEnabled());   // blanks only cannot be confirmed
        QCOMPARE(f.categories.categories().size(), 4); // the entry is not in the list yet
        row->nameField()->clear();
        // The leading space checks that names are stored untrimmed, even though an all-blank name
        // is refused.
        QTest::keyClicks(row->nameField(), QStringLiteral(" Gravel"));
        f.click(row->colorButton());
        f.click(row->confirmButton());

        QCOMPARE(f.categories.categories().size(), 5);
        const Category added = f.categories.categories().last();
        QCOMPARE(added.name, QStringLiteral(" Gravel")); // as typed
        QCOMPARE(added.color, QStringLiteral("rgba(10, 20, 30, 0.5)"));
        // The id must be a lowercase version 4 UUID: that format fixes the digit 4 and the leading
        // 8, 9, a or b of the fourth group.
        QVERIFY(QRegularExpression(
                    QStringLiteral(
                        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"))
                    .match(added.id)
                    .hasMatch());
        QVERIFY(!f.manager->hasNewEntry());
        QVERIFY(f.manager->addButton()->isEnabled());
        // The new item, at index 4 after the four simple entries, has only the Custom chip because
        // no cell uses it.
        QCOMPARE(f.item(4)->colorButton()->chipTexts(), QStringList{QStringLiteral("Custom")});
        QCOMPARE(f.caption(), QStringLiteral("Custom"));
    }

    // Typing and choosing a colour change the list at once; Cancel keeps them; a blank
    // confirm does nothing.
    void editWritesLiveAndCancelKeeps()
    {
        CategoryManagerFixture f(simpleCategorySet() << gravel());
        // This stub answers only for gravel's colour in hex; for any other current colour, the
        // pick is cancelled.
        f.manager->setColorPicker([](const QString &hex, QWidget *) {
            return hex == QStringLiteral("#0a141e") ? std::optional(QStringLiteral("#ff0000"))
                                                    : std::nullopt;
        });
        // Gravel is item 4, after the four simple entries.
        f.click(f.item(4)->editButton());
        CategoryEditRow *row = f.manager->editRow();
        QCOMPARE(f.manager->editingId(), gravel().id);
        QCOMPARE(row->nameField()->text(), QStringLiteral("Gravel"));
        QVERIFY(!f.manager->addButton()->isEnabled());
        QTest::keyClick(row->nameField(), Qt::Key_End);
        QTest::keyClicks(row->nameField(), QStringLiteral("s"));
        // No confirm is needed, because each keystroke writes the name into the provider.
        QCOMPARE(f.categories.categories().at(4).name, QStringLiteral("Gravels"));
        f.click(row->colorButton());
        // The picked #ff0000 is stored as rgba with alpha 0.5, like new colours.
        QCOMPARE(f.categories.categories().at(4).color, QStringLiteral("rgba(255, 0, 0, 0.5)"));

        row->nameField()->selectAll();
        // Selecting everything and typing two spaces leaves a blank name.
        QTest::keyClicks(row->nameField(), QStringLiteral("  "));
        f.click(row->confirmButton());
        QVERIFY(f.manager->editingId()); // a blank name is not confirmed
        QTest::keyClicks(row->nameField(), QStringLiteral("Pebbles"));
        f.click(row->cancelButton());
        QVERIFY(!f.manager->editingId());
        // Cancel ends editing without undoing the live changes: the name is the two spaces
        // followed by the typed text.
        QCOMPARE(f.categories.categories().at(4).name, QStringLiteral("  Pebbles"));
    }

    void editEndsNewEntry()
    {
        CategoryManagerFixture f;
        // Opening an edit while a new entry is pending closes the entry, and the edited item is
        // hidden while the edit lasts.
        f.click(f.manager->addButton());
        f.click(f.item(1)->editButton());
        QVERIFY(!f.manager->hasNewEntry());
        QCOMPARE(f.manager->editingId(), simpleCategorySet().at(1).id);
        QVERIFY(!f.item(1)->isVisibleTo(f.manager.get()));
    }

    // Deleting an unused category removes it at once; one in use cannot be deleted.
    void deleteRefusedWhileInUse()
    {
        // Gravel painted into cell 3 puts item 4 in use.
        CategoryManagerFixture f(simpleCategorySet() << gravel(), {{3, gravel()}});
        CategoryItem *used = f.item(4);
        QVERIFY(!used->deleteButton()->isEnabled());
        QCOMPARE(used->deleteButton()->toolTip(), QStringLiteral("Cannot delete (in use)"));
        QCOMPARE(used->colorButton()->chipTexts(),
                 (QStringList{QStringLiteral("Custom"), QStringLiteral("In use")}));
        // deleteCategory is called directly, past the disabled button, and must still refuse and
        // show an error notice.
        f.manager->deleteCategory(gravel().id);
        QCOMPARE(f.categories.categories().size(), 5);
        QVERIFY(f.manager->isNoticeShown());
        QCOMPARE(f.manager->notice()->severity(), Severity::Error);
        QCOMPARE(f.manager->noticeText(),
                 QStringLiteral("Cannot delete a category that is currently in use"));

        // Item 1 is unused and goes at once, leaving 4; the earlier error notice is still shown.
        f.click(f.item(1)->deleteButton());
        QCOMPARE(f.categories.categories().size(), 4);
        QVERIFY(!f.categories.categories().contains(simpleCategorySet().at(1)));
        QVERIFY(f.manager->isNoticeShown()); // stays until closed
        f.click(f.manager->notice()->closeButton());
        QVERIFY(!f.manager->isNoticeShown());

        // The last item's own button removes it; the view stays whole after that click.
        CellCategories none;
        // With every cell cleared, gravel is free; after the earlier deletion it is item 3, the
        // last of four.
        f.categories.setCellCategories(none);
        f.click(f.item(3)->deleteButton());
        QCOMPARE(f.categories.categories().size(), 3);
        QCOMPARE(f.categories.categories().last(), simpleCategorySet().at(3));
        // After a short wait the removed item is gone from the view, and the remaining items still
        // respond to clicks.
        QTest::qWait(10);
        QVERIFY(!f.item(3));
        f.click(f.item(2)->deleteButton());
        QCOMPARE(f.categories.categories().size(), 2);
    }

    void noticeHiddenFiveSecondsAfterSwitch()
    {
        // Cell 1 uses a category that the simple list lacks, so switching keeps it and shows the
        // notice.
        CategoryManagerFixture f(detailedCategorySet(), {{1, detailedCategorySet().at(5)}});
        f.click(f.manager->modeSwitch());
        QVERIFY(f.manager->isNoticeShown());
        // Half a second before kNoticeAfterSwitchMs the notice must still be up, and within a
        // further 1.5 s it must be gone. The hide must therefore fall between 500 ms before and
        // 1000 ms after the deadline.
        QTest::qWait(CategoryManager::kNoticeAfterSwitchMs - 500);
        QVERIFY(f.manager->isNoticeShown());
        QTRY_VERIFY_WITH_TIMEOUT(!f.manager->isNoticeShown(), 1500);
    }

    void highlightAndFocus()
    {
        QList<Category> list = simpleCategorySet();
        // Item 5 shares gravel's colour, so highlighting by colour marks both.
        list << gravel() << Category{QStringLiteral("b"), QStringLiteral("B"), gravel().color};
        CategoryManagerFixture f(list);
        // A click on a colour button highlights every item with that colour and focuses the item,
        // without choosing it for painting.
        f.click(f.item(4)->colorButton());
        QCOMPARE(f.manager->highlightedColor(), gravel().color);
        QVERIFY(f.item(4)->colorButton()->isHighlighted());
        QVERIFY(f.item(5)->colorButton()->isHighlighted());
        QVERIFY(!f.item(0)->colorButton()->isHighlighted());
        QCOMPARE(f.manager->focusedIndex(), 4);
        QVERIFY(!f.categories.selectedCategory()); // not chosen for painting
        // A second click on the highlighted colour, even from another item, clears the highlight
        // while still moving focus.
        f.click(f.item(5)->colorButton());
        QVERIFY(!f.manager->highlightedColor());
        QCOMPARE(f.manager->focusedIndex(), 5);
    }

    void emptyListText()
    {
        // An explicit empty list replaces the default simple set.
        CategoryManagerFixture f(QList<Category>{});
        QVERIFY(f.manager->emptyText()->isVisibleTo(f.manager.get()));
        QCOMPARE(f.manager->emptyText()->text(),
                 QStringLiteral("No categories yet. Click \"Add\" to create one."));
        f.click(f.manager->addButton());
        // Opening a new entry hides the empty-list text.
        QVERIFY(!f.manager->emptyText()->isVisibleTo(f.manager.get()));
    }
};

DUVUVED_TEST(CategoryManagerTest)
#include "tst_CategoryManager.moc"
