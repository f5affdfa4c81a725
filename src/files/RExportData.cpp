/*
 * Derives the grid and specimen counts used by the R export. Grid sides are clamped to
 * kMaxGridDimension, so the counts never cover more cells than that limit allows.
 */
#include "RExportData.h"

#include <algorithm>

namespace duvuved {

int RExportData::gridCellCount() const
{
    if (gridDimensions.rows < 1 || gridDimensions.cols < 1)
        return 0;
    const int rows = std::min(gridDimensions.rows, kMaxGridDimension);
    const int cols = std::min(gridDimensions.cols, kMaxGridDimension);
    return rows * cols;
}

int RExportData::categorisedGridCellCount() const
{
    const int last = gridCellCount();
    int count = 0;
    cellCategories.forEach([&](int cell, const Category &) {
        // Example: a 3 × 4 grid has 12 cells, so a category on cell 14 is left out.
        if (cell <= last)
            ++count;
    });
    return count;
}

int RExportData::specimenCount(SpecimenType type) const
{
    return int(std::count_if(specimens.cbegin(), specimens.cend(),
                             [type](const Specimen &s) { return s.type == type; }));
}

} // namespace duvuved
