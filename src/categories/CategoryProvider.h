#pragma once

#include "Category.h"
#include "CellCategories.h"
#include "GridDimensions.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace duvuved {

// Holds the category list, the categorisation of the cells, the category the user paints with
// and the station identifier. Each setter notifies only when the value really changed.
// Selecting or replacing categories never touches the painted cells, and replacing the list
// never changes the selected category.
class CategoryProvider : public QObject
{
    Q_OBJECT
public:
    explicit CategoryProvider(QObject *parent = nullptr);

    const QList<Category> &categories() const { return m_categories; }
    const CellCategories &cellCategories() const { return m_cellCategories; }
    const std::optional<Category> &selectedCategory() const { return m_selectedCategory; }
    const QString &station() const { return m_station; }

    void setCategories(const QList<Category> &categories);
    void setCellCategories(const CellCategories &cells);
    void setCategory(const std::optional<Category> &category);
    void setStation(const QString &station);

    // Gives the selected category to every cell of `grid` that has none, in one change.
    // Returns false, changing nothing, when no category is selected or no cell is free.
    bool fillRemainingCells(const GridDimensions &grid);

Q_SIGNALS:
    void categoriesChanged(const QList<duvuved::Category> &categories);
    void cellCategoriesChanged(const duvuved::CellCategories &cells);
    void selectedCategoryChanged(const std::optional<duvuved::Category> &category);
    void stationChanged(const QString &station);

private:
    QList<Category> m_categories;
    CellCategories m_cellCategories;
    std::optional<Category> m_selectedCategory;
    QString m_station;
};

} // namespace duvuved
