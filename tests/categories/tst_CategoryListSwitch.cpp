/*
 * Checks switchCategoryList, which takes the current category mode and the painted cells and
 * returns the other built-in set plus any categories the cells still need. Each table row turns
 * its cell-category pairs into a CellCategories map, runs the switch, and compares the resulting
 * mode, the full list and the preserved flag against the row.
 */
#include "TestRegistry.h"

#include "CategoryFixtures.h"
#include "TestPrinters.h"

#include "categories/CategoryListSwitch.h"
#include "categories/CategorySets.h"

#include <QTest>

using namespace duvuved;
using namespace duvuved::test;

namespace {

Category gravel()
{
    // This category is in neither built-in set, so painting it forces an append in either
    // direction.
    return {QStringLiteral("9d1c6f3e-2b4a-4c8d-9e7f-0a1b2c3d4e5f"), QStringLiteral("Gravel"),
            QStringLiteral("rgba(10, 20, 30, 0.5)")};
}

using Cells = QList<std::pair<int, Category>>;

} // namespace

class CategoryListSwitchTest : public QObject
{
    Q_OBJECT
private slots:
    // Switching gives the other built-in set, and appends the categories the cells use that
    // the set lacks: once each, in cell-number order, with the record of their first cell.
    void switches_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<Category>>("appended");

        // The first simple category is also in the detailed set, so painting it never needs an
        // append.
        const Category simpleOne = simpleCategorySet().at(0);
        // Renamed and recoloured copies keep their id, so they count as the same category as the
        // original; the expected lists show which record is kept.
        Category renamedFauna = fauna();
        renamedFauna.name = QStringLiteral("Animals");
        Category renamedGravel = gravel();
        renamedGravel.color = QStringLiteral("rgba(200, 20, 30, 0.5)");
        QTest::newRow("simple, nothing painted")
            << int(CategoryMode::Simple) << Cells{} << int(CategoryMode::Detailed)
            << QList<Category>{};
        QTest::newRow("detailed, nothing painted")
            << int(CategoryMode::Detailed) << Cells{} << int(CategoryMode::Simple)
            << QList<Category>{};
        QTest::newRow("simple category painted fits both")
            << int(CategoryMode::Detailed) << Cells{{5, simpleOne}} << int(CategoryMode::Simple)
            << QList<Category>{};
        QTest::newRow("fauna kept on the way to simple")
            << int(CategoryMode::Detailed) << Cells{{9, fauna()}, {2, simpleOne}}
            << int(CategoryMode::Simple) << QList<Category>{fauna()};
        // Cells are taken in number order 7, 30, 31, 40. Cell 7's recoloured gravel is kept and
        // cell 40's gravel is skipped as a repeat. Fauna is in the detailed set, so neither fauna
        // record is appended.
        QTest::newRow("user category kept once, first cell's record, cell order")
            << int(CategoryMode::Simple)
            << Cells{{40, gravel()}, {30, renamedFauna}, {7, renamedGravel}, {31, fauna()}}
            << int(CategoryMode::Detailed) << QList<Category>{renamedGravel};
        // Going to simple, cell 3's renamed fauna comes before cell 50's gravel, and it is
        // appended with its new name.
        QTest::newRow("two kept, in the order of their cells")
            << int(CategoryMode::Detailed) << Cells{{50, gravel()}, {3, renamedFauna}}
            << int(CategoryMode::Simple) << QList<Category>{renamedFauna, gravel()};
    }
    void switches()
    {
        QFETCH(int, from);
        QFETCH(Cells, cells);
        QFETCH(int, to);
        QFETCH(QList<Category>, appended);

        CellCategories painted;
        for (const auto &[cell, category] : cells)
            painted.insert(cell, category);
        const CategoryListSwitch result = switchCategoryList(CategoryMode(from), painted);
        QCOMPARE(int(result.mode), to);
        // The target mode's built-in set comes first, then the appended categories.
        QCOMPARE(result.categories, categorySet(CategoryMode(to)) + appended);
        // preserved is true exactly when something had to be appended.
        QCOMPARE(result.preserved, !appended.isEmpty());
    }
};

DUVUVED_TEST(CategoryListSwitchTest)
#include "tst_CategoryListSwitch.moc"
