#pragma once

#include "CellCategories.h"
#include "GridDimensions.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace duvuved {

class CellGesture;

// The grid's lines, and the number of a cell without a category: "yellow".
inline constexpr QRgb kGridLineColor = qRgb(255, 255, 0);

// What a cell shows: its fill (if any), the colour of its number, and whether it lies in the
// block a gesture spans, which is lightened by a white veil at 0.2: the fill and number of a
// cell in the block are the colours seen through the veil.
struct CellLook
{
    QRgb fill = 0;
    QRgb text = 0;
    bool filled = false;
    bool inBlock = false;

    bool operator==(const CellLook &) const = default;
};

// A rectangle of cells, both ends included.
struct CellBlock
{
    int row0, row1, col0, col1;
};

// The looks of every cell of the grid for one frame, from the cells' categories and the gesture
// in progress (whose preview shows in lighter colours), column by column: cell (row, col) is
// look col × rows + row. The colours of each category colour are worked out once.
class GridCellLooks
{
public:
    void compute(const CellCategories &cells, const CellGesture *gesture,
                 const GridDimensions &grid);

    const std::vector<CellLook> &looks() const { return m_looks; }
    // The block the gesture of this frame spans, as far as it lies in the grid.
    const std::optional<CellBlock> &block() const { return m_block; }

private:
    struct Colors
    {
        QColor fill;
        QColor preview;
        QColor text;
    };

    const Colors &colorsFor(const QString &color);
    CellLook lookFor(const QString &color, bool preview);

    QHash<QString, Colors> m_colors;
    std::vector<CellLook> m_looks;
    std::optional<CellBlock> m_block;
};

// The cells whose look differs between `shown` and `looks`, as blocks: runs down each column,
// joined across columns when they span the same rows. `changed` counts the cells.
std::vector<CellBlock> changedCellBlocks(const std::vector<CellLook> &shown,
                                         const std::vector<CellLook> &looks,
                                         const GridDimensions &grid, int &changed);

} // namespace duvuved
