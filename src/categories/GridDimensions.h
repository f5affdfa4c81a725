#pragma once

#include <QMetaType>
#include <QStringView>

namespace duvuved {

inline constexpr int kDefaultGridDimension = 15;
// No quadrat needs more rows or columns than this; it keeps a grid to 40 000 cells at most, so
// no typed value or loaded file can ask for a grid that would freeze the program.
inline constexpr int kMaxGridDimension = 200;

// The grid laid over the locked selection: rows top to bottom, columns left to right.
struct GridDimensions
{
    int rows = kDefaultGridDimension;
    int cols = kDefaultGridDimension;

    int cellCount() const { return rows * cols; }
    bool operator==(const GridDimensions &) const = default;
};

// Holds a dimension to 1..kMaxGridDimension.
int clampGridDimension(int value);
GridDimensions clampGrid(const GridDimensions &grid);

// The Rows and Columns fields: the integer read from the start of the text, 15 when the text
// gives no number or gives 0, then held to 1..kMaxGridDimension.
int gridDimensionFromText(QStringView text);

} // namespace duvuved

Q_DECLARE_METATYPE(duvuved::GridDimensions)
