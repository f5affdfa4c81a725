#pragma once

#include "GridDimensions.h"

#include <QObject>

namespace duvuved {

// Holds the grid laid over the selection: 15 × 15 at start.
class GridProvider : public QObject
{
    Q_OBJECT
public:
    explicit GridProvider(QObject *parent = nullptr);

    GridDimensions grid() const { return m_grid; }
    // Each dimension is held to 1..kMaxGridDimension.
    void setGrid(const GridDimensions &grid);

Q_SIGNALS:
    void gridChanged(const duvuved::GridDimensions &grid);

private:
    GridDimensions m_grid;
};

} // namespace duvuved
