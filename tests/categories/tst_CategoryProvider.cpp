/*
 * Checks the CategoryProvider holder: its starting values, that each setter emits its change
 * signal only when the value differs, that painted cells and the selection keep their own copies
 * of a category, and how fillRemainingCells paints the empty cells of a grid. QSignalSpy counts
 * emissions, which tells repeated equal writes apart from real changes.
 */
#include "TestRegistry.h"

#include "TestPrinters.h"

#include "categories/CategoryProvider.h"
#include "categories/CategorySets.h"

#include <QSignalSpy>
#include <QTest>

using namespace duvuved;

class CategoryProviderTest : public QObject
{
    Q_OBJECT
private slots:
    void initialState()
    {
        CategoryProvider provider;
        QCOMPARE(provider.categories(), simpleCategorySet());
        QVERIFY(provider.cellCategories().isEmpty());
        QCOMPARE(provider.selectedCategory(), std::nullopt);
        QCOMPARE(provider.station(), QString());
    }

    void notifiesOnlyOnRealChange()
    {
        CategoryProvider provider;
        QSignalSpy categoriesSpy(&provider, &CategoryProvider::categoriesChanged);
        QSignalSpy cellsSpy(&provider, &CategoryProvider::cellCategoriesChanged);
        QSignalSpy selectedSpy(&provider, &CategoryProvider::selectedCategoryChanged);
        QSignalSpy stationSpy(&provider, &CategoryProvider::stationChanged);

        // Writing the values a fresh provider already holds must emit nothing.
        provider.setCategories(simpleCategorySet());
        provider.setCellCategories({});
        provider.setCategory(std::nullopt);
        provider.setStation(QString());
        QCOMPARE(
            categoriesSpy.count() + cellsSpy.count() + selectedSpy.count() + stationSpy.count(), 0);

        provider.setCategories(detailedCategorySet());
        // A second equal write is a no-op.
        provider.setCategories(detailedCategorySet());
        QCOMPARE(categoriesSpy.count(), 1);

        CellCategories cells;
        cells.insert(7, simpleCategorySet()[0]);
        provider.setCellCategories(cells);
        // A separately built map with the same content counts as unchanged, so maps are compared
        // by value, not by identity.
        CellCategories same;
        same.insert(7, simpleCategorySet()[0]);
        provider.setCellCategories(same);
        QCOMPARE(cellsSpy.count(), 1);

        provider.setCategory(simpleCategorySet()[1]);
        provider.setCategory(simpleCategorySet()[1]);
        QCOMPARE(selectedSpy.count(), 1);
        // Clearing the selection is a change, so it emits.
        provider.setCategory(std::nullopt);
        QCOMPARE(selectedSpy.count(), 2);

        provider.setStation(QStringLiteral("GLE-04"));
        provider.setStation(QStringLiteral("GLE-04"));
        QCOMPARE(stationSpy.count(), 1);
        // The signal carries the new station as its first argument.
        QCOMPARE(stationSpy.last().at(0).toString(), QStringLiteral("GLE-04"));
    }

    // Cells keep the category as it was when painted; the list and the selection are
    // independent of each other.
    void listEditsDoNotReachPaintedCellsOrSelection()
    {
        CategoryProvider provider;
        const Category sediment = simpleCategorySet()[2];
        provider.setCategory(sediment);
        CellCategories cells;
        cells.insert(1, sediment);
        provider.setCellCategories(cells);

        QList<Category> edited = provider.categories();
        edited[2].name = QStringLiteral("Sand");
        edited[2].color = QStringLiteral("rgba(1, 2, 3, 0.5)");
        // Removing the first entry and renaming another must not touch the painted cell or the
        // selection, which both keep the original sediment record.
        edited.removeAt(0);
        provider.setCategories(edited);

        QCOMPARE(provider.cellCategories().value(1), sediment);
        QCOMPARE(provider.selectedCategory(), sediment);

        // Even an empty list leaves the selection and the painted cell in place.
        provider.setCategories({});
        QCOMPARE(provider.selectedCategory(), sediment);
        QCOMPARE(provider.cellCategories().size(), 1);
    }

    void fillRemainingCells()
    {
        CategoryProvider provider;
        const GridDimensions grid{3, 4};
        QSignalSpy cellsSpy(&provider, &CategoryProvider::cellCategoriesChanged);
        // Without a selected category the fill does nothing and returns false.
        QVERIFY(!provider.fillRemainingCells(grid)); // no category selected
        QCOMPARE(cellsSpy.count(), 0);

        const Category others = simpleCategorySet()[3];
        const Category sediment = simpleCategorySet()[2];
        CellCategories cells;
        cells.insert(2, others);
        cells.insert(50, others); // beyond this grid: kept, not filled around
        provider.setCellCategories(cells);
        provider.setCategory(sediment);
        QVERIFY(provider.fillRemainingCells(grid));
        // One emission comes from setCellCategories and one from the fill, so the eleven new cells
        // arrive in a single update.
        QCOMPARE(cellsSpy.count(), 2);
        // Cells of this 3 × 4 grid are numbered 1 to 12, so cell 12 is filled and cell 13 is not.
        // Eleven cells are filled around cell 2, which together with cells 2 and 50 makes 13
        // entries.
        QCOMPARE(provider.cellCategories().size(), 13);
        QCOMPARE(provider.cellCategories().value(2), others);
        QCOMPARE(provider.cellCategories().value(12), sediment);
        QVERIFY(!provider.cellCategories().contains(13));

        // A full grid returns false and emits nothing.
        QVERIFY(!provider.fillRemainingCells(grid)); // nothing left
        QCOMPARE(cellsSpy.count(), 2);
    }
};

DUVUVED_TEST(CategoryProviderTest)
#include "tst_CategoryProvider.moc"
