/*
 * Exercises CellCategories, a map from cell numbers 1 to 40000 to a Category, and the free
 * functions that check it against a category list and convert it to and from a map of ids. The
 * tests pin what must survive any change to its block storage. Out-of-range inserts are refused,
 * and keys and forEach run in increasing order. Copies stay independent, and equality compares
 * content only, however the map was built or emptied. Lists are matched by category id, while two
 * maps compare whole categories.
 */
#include "TestRegistry.h"

#include "CategoryFixtures.h"
#include "TestPrinters.h"

#include "categories/CategorySets.h"
#include "categories/CellCategories.h"

#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

using OptionalCellNumber = std::optional<int>;

namespace {

// Inserts the pairs in order, so a later pair for the same cell replaces an earlier one, and a
// pair with a refused cell number is dropped because the result of insert is ignored.
CellCategories cellsOf(std::initializer_list<std::pair<int, Category>> entries)
{
    CellCategories cells;
    for (const auto &[cell, category] : entries)
        cells.insert(cell, category);
    return cells;
}

} // namespace

class CellCategoriesTest : public QObject
{
    Q_OBJECT
private slots:
    void insertFindRemove()
    {
        CellCategories cells;
        QVERIFY(cells.isEmpty());
        QVERIFY(cells.insert(1, sediment()));
        QVERIFY(cells.insert(65, others())); // first cell of the second block
        QVERIFY(cells.insert(64, others()));
        QVERIFY(cells.insert(1, others())); // replaces
        // Cell 1 was replaced rather than added, so three cells remain: 1, 64 and 65.
        QCOMPARE(cells.size(), 3);
        QCOMPARE(cells.value(1), others());
        QCOMPARE(cells.value(2), std::nullopt);
        // Keys come back ascending even though 65 went in before 64, across the boundary of the
        // first block.
        QCOMPARE(cells.keys(), (QList<int>{1, 64, 65}));

        QVERIFY(cells.remove(64));
        // Removing an absent cell, or a number that can never be stored such as 0, reports false
        // and changes nothing.
        QVERIFY(!cells.remove(64));
        QVERIFY(!cells.remove(0));
        QCOMPARE(cells.size(), 2);
        QVERIFY(cells.remove(65));
        QVERIFY(cells.remove(1));
        QVERIFY(cells.isEmpty());
        // Once every cell is removed, the map equals a default-constructed one.
        QCOMPARE(cells, CellCategories());
    }

    // Valid numbers run from 1 to 40000, the cell count of a 200 by 200 grid; both ends and int
    // max are checked.
    void numbersOutsideTheLargestGridAreRefused_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("negative") << -5 << false;
        QTest::newRow("last cell of a 200 x 200 grid") << 40000 << true;
        QTest::newRow("past the largest grid") << 40001 << false;
        QTest::newRow("int max") << std::numeric_limits<int>::max() << false;
    }
    void numbersOutsideTheLargestGridAreRefused()
    {
        QFETCH(int, cell);
        QFETCH(bool, accepted);
        CellCategories cells;
        // A refused insert returns false and leaves the map empty, so contains and size agree with
        // it.
        QCOMPARE(cells.insert(cell, sediment()), accepted);
        QCOMPARE(cells.contains(cell), accepted);
        QCOMPARE(cells.size(), accepted ? 1 : 0);
    }

    // Snapshots share their blocks: writing into a copy must never show through the original,
    // whichever block the write lands in.
    void copiesAreIndependent()
    {
        CellCategories original;
        // With blocks of 64, the 2500 cells fill 39 blocks up to 2496 and four cells of a
        // fortieth. The writes below land in the shared second block (70), the last partly filled
        // block (2500) and a block the original lacks (3000).
        for (int cell = 1; cell <= 2500; ++cell)
            original.insert(cell, cell % 2 ? sediment() : others());
        // Compares the whole content afterwards, not just the touched cells.
        const CellCategories before = original;

        CellCategories copy = original;
        copy.insert(70, fauna());
        copy.remove(2500);
        copy.insert(3000, fauna());
        QCOMPARE(original.value(70), others());
        QVERIFY(original.contains(2500));
        QVERIFY(!original.contains(3000));
        QCOMPARE(original.size(), 2500);
        QCOMPARE(original, before);
        QVERIFY(!(copy == original));

        // A write into the original after copying must not reach the copy either; cell 1 is odd,
        // so the copy keeps sediment.
        original.insert(1, fauna());
        QCOMPARE(copy.value(1), sediment());
    }

    void equalityByContent_data()
    {
        QTest::addColumn<CellCategories>("a");
        QTest::addColumn<CellCategories>("b");
        QTest::addColumn<bool>("equal");
        // Changing only the name or only the colour makes maps unequal, so equality compares whole
        // categories, not ids.
        Category renamed = sediment();
        renamed.name = QStringLiteral("Sand");
        Category recoloured = sediment();
        recoloured.color = QStringLiteral("rgba(1, 1, 1, 0.5)");
        const CellCategories base = cellsOf({{1, sediment()}, {200, others()}});
        QTest::newRow("same cells, other insertion order")
            << base << cellsOf({{200, others()}, {1, sediment()}}) << true;
        QTest::newRow("renamed category")
            << base << cellsOf({{1, renamed}, {200, others()}}) << false;
        QTest::newRow("recoloured category")
            << base << cellsOf({{1, recoloured}, {200, others()}}) << false;
        QTest::newRow("one cell fewer") << base << cellsOf({{1, sediment()}}) << false;
        QTest::newRow("other cell") << base << cellsOf({{2, sediment()}, {200, others()}}) << false;
        // Emptied by removals rather than built empty, it must still equal the empty map.
        CellCategories emptied = base;
        emptied.remove(1);
        emptied.remove(200);
        QTest::newRow("emptied equals empty") << emptied << CellCategories() << true;
        // Cell 3000 opens a far block; removing it must leave a map equal to one that never held
        // it.
        CellCategories trimmed = cellsOf({{1, sediment()}, {3000, others()}});
        trimmed.remove(3000);
        QTest::newRow("far cell removed") << trimmed << cellsOf({{1, sediment()}}) << true;
    }
    void equalityByContent()
    {
        QFETCH(CellCategories, a);
        QFETCH(CellCategories, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
    }

    void forEachInIncreasingOrder()
    {
        const CellCategories cells = cellsOf({{300, others()}, {5, sediment()}, {64, fauna()}});
        QList<std::pair<int, QString>> seen;
        // Cells come in increasing number whatever the insertion order: 5 and 64 share the first
        // block, and 300 is in the fifth.
        cells.forEach([&seen](int cell, const Category &category) {
            seen.append({cell, category.id});
        });
        QCOMPARE(seen, (QList<std::pair<int, QString>>{
                           {5, sediment().id}, {64, fauna().id}, {300, others().id}}));
    }

    void keyText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<OptionalCellNumber>("cell");
        // Only the plain decimal form of a number from 1 to 40000 is accepted: no leading zero,
        // sign, point or blank, and nothing too large for int.
        QTest::newRow("1") << "1" << OptionalCellNumber(1);
        QTest::newRow("225") << "225" << OptionalCellNumber(225);
        QTest::newRow("40000") << "40000" << OptionalCellNumber(40000);
        QTest::newRow("leading zero") << "01" << OptionalCellNumber();
        QTest::newRow("zero") << "0" << OptionalCellNumber();
        QTest::newRow("negative") << "-3" << OptionalCellNumber();
        QTest::newRow("decimal point") << "1.0" << OptionalCellNumber();
        QTest::newRow("blank around") << " 1" << OptionalCellNumber();
        QTest::newRow("empty") << "" << OptionalCellNumber();
        QTest::newRow("past the largest grid") << "40001" << OptionalCellNumber();
        QTest::newRow("huge") << "99999999999999999999" << OptionalCellNumber();
    }
    void keyText()
    {
        QFETCH(QString, key);
        QFETCH(OptionalCellNumber, cell);
        QCOMPARE(CellCategories::cellFromKeyText(key), cell);
        // For accepted keys the text is rebuilt from the number too, so the two conversions
        // round-trip exactly.
        if (cell)
            QCOMPARE(CellCategories::keyText(*cell), key);
    }

    void fitSet_data()
    {
        QTest::addColumn<CellCategories>("cells");
        QTest::addColumn<QList<Category>>("categories");
        QTest::addColumn<bool>("fits");
        Category renamedSediment = sediment();
        renamedSediment.name = QStringLiteral("Sand");
        // A map fits when every cell's category id occurs in the list; an empty map fits even an
        // empty list.
        QTest::newRow("empty map") << CellCategories() << QList<Category>{} << true;
        QTest::newRow("simple cells in simple set")
            << cellsOf({{1, sediment()}, {2, others()}}) << simpleCategorySet() << true;
        QTest::newRow("detailed cell in simple set")
            << cellsOf({{1, sediment()}, {2, fauna()}}) << simpleCategorySet() << false;
        QTest::newRow("detailed cell in detailed set")
            << cellsOf({{1, sediment()}, {2, fauna()}}) << detailedCategorySet() << true;
        QTest::newRow("matched by id, not by name")
            << cellsOf({{1, renamedSediment}}) << simpleCategorySet() << true;
    }
    void fitSet()
    {
        QFETCH(CellCategories, cells);
        QFETCH(QList<Category>, categories);
        QFETCH(bool, fits);
        QCOMPARE(cellCategoriesFitSet(cells, categories), fits);
    }

    void idsRoundTrip()
    {
        const CellCategories cells = cellsOf({{1, sediment()}, {16, others()}, {225, fauna()}});
        const QMap<int, QString> ids = cellCategoriesToIds(cells);
        QCOMPARE(ids,
                 (QMap<int, QString>{{1, sediment().id}, {16, others().id}, {225, fauna().id}}));
        // Resolving the ids against the detailed set gives back an equal map with full categories.
        QCOMPARE(cellCategoriesFromIds(ids, detailedCategorySet()), cells);
    }

    void fromIdsResolvesAgainstTheList()
    {
        Category firstSand = sediment();
        firstSand.name = QStringLiteral("Sand");
        Category secondSand = sediment();
        secondSand.name = QStringLiteral("Sand again");
        // Cell 2's id matches no listed category, fauna is not listed, and 50000 is past the
        // largest grid, so only cell 1 survives.
        const QMap<int, QString> ids{{1, sediment().id},
                                     {2, QStringLiteral("00000000-0000-4000-8000-000000000000")},
                                     {3, fauna().id},
                                     {50000, sediment().id}};
        // Two listed categories share sediment's id, and the earlier one in the list is the one
        // resolved.
        const CellCategories cells = cellCategoriesFromIds(ids, {firstSand, secondSand, others()});
        QCOMPARE(cells.keys(), QList<int>{1});
        QCOMPARE(cells.value(1), firstSand);
    }
};

DUVUVED_TEST(CellCategoriesTest)
#include "tst_CellCategories.moc"
