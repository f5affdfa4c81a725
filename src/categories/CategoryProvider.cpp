/*
 * Stores the category state and emits one signal per field, only when a setter receives a value
 * that differs from the stored one. A new provider starts with the simple built-in set, no painted
 * cells, no selected category and an empty station.
 */
#include "CategoryProvider.h"

#include "CategorySets.h"
#include "CellGesture.h"

namespace duvuved {

CategoryProvider::CategoryProvider(QObject *parent)
    : QObject(parent), m_categories(simpleCategorySet())
{
}

void CategoryProvider::setCategories(const QList<Category> &categories)
{
    if (categories == m_categories)
        return;
    m_categories = categories;
    Q_EMIT categoriesChanged(m_categories);
}

void CategoryProvider::setCellCategories(const CellCategories &cells)
{
    if (cells == m_cellCategories)
        return;
    m_cellCategories = cells;
    Q_EMIT cellCategoriesChanged(m_cellCategories);
}

void CategoryProvider::setCategory(const std::optional<Category> &category)
{
    if (category == m_selectedCategory)
        return;
    m_selectedCategory = category;
    Q_EMIT selectedCategoryChanged(m_selectedCategory);
}

void CategoryProvider::setStation(const QString &station)
{
    if (station == m_station)
        return;
    m_station = station;
    Q_EMIT stationChanged(m_station);
}

bool CategoryProvider::fillRemainingCells(const GridDimensions &grid)
{
    if (!m_selectedCategory)
        return false;
    // The free function returns the new cells. When no cell was free they equal the current ones,
    // and nothing is emitted.
    const CellCategories filled =
        duvuved::fillRemainingCells(m_cellCategories, grid, *m_selectedCategory);
    if (filled == m_cellCategories)
        return false;
    // Going through the setter emits cellCategoriesChanged once for the whole fill.
    setCellCategories(filled);
    return true;
}

} // namespace duvuved
