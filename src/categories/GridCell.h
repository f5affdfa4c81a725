#pragma once

namespace duvuved {

// A cell of the grid by position: row from the top, column from the left, both from 0.
struct GridCell
{
    int row = 0;
    int col = 0;

    bool operator==(const GridCell &) const = default;
};

} // namespace duvuved
