#pragma once

// Categories and cells the categories' tests share.
#include "categories/CategorySets.h"
#include "categories/CellCategories.h"
#include "categories/SelectionArea.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPoint>
#include <QPointF>

#include <optional>

using OptionalArea = std::optional<duvuved::SelectionArea>;
using PointList = QList<QPointF>;
// Cell number → index in the simple set (0 alive maërl, 1 dead maërl, 2 sediment, 3 others).
using CellMap = QMap<int, int>;
// Cells of a gesture as (column, row).
using CellPath = QList<QPoint>;

Q_DECLARE_METATYPE(OptionalArea)

namespace duvuved::test {

inline constexpr int kAlive = 0;
inline constexpr int kSediment = 2;
inline constexpr int kOthers = 3;

inline Category simple(int index)
{
    return simpleCategorySet().at(index);
}

inline CellCategories cellsOf(const CellMap &map)
{
    CellCategories cells;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        cells.insert(it.key(), simple(it.value()));
    return cells;
}

// Categories of the detailed set.
inline Category sediment()
{
    return detailedCategorySet().at(2);
}
inline Category fauna()
{
    return detailedCategorySet().at(3);
}
inline Category algae()
{
    return detailedCategorySet().at(4);
}
inline Category others()
{
    return detailedCategorySet().at(12);
}

} // namespace duvuved::test
