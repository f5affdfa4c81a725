#pragma once

namespace duvuved {

// The kinds of R export file the user ticked.
struct RExportOptions
{
    bool exportCategory = false;
    bool exportFauna = false;
    bool exportFlora = false;

    bool any() const { return exportCategory || exportFauna || exportFlora; }
    bool operator==(const RExportOptions &) const = default;
};

} // namespace duvuved
