/*
 * Stores the grid after bounding it with clampGrid, and emits gridChanged only when the bounded
 * grid differs from the one held.
 */
#include "GridProvider.h"

namespace duvuved {

GridProvider::GridProvider(QObject *parent) : QObject(parent) {}

void GridProvider::setGrid(const GridDimensions &grid)
{
    const GridDimensions bounded = clampGrid(grid);
    if (bounded == m_grid)
        return;
    m_grid = bounded;
    Q_EMIT gridChanged(m_grid);
}

} // namespace duvuved
