#pragma once

#include <QString>

namespace duvuved {

// The loaded photograph as the analysis knows it: the surface size it was fitted to,
// its own (upright) pixel size and the file name without its folder.
struct ImageInfo
{
    int width = 0;
    int height = 0;
    int naturalWidth = 0;
    int naturalHeight = 0;
    QString filename;

    bool operator==(const ImageInfo &) const = default;
};

} // namespace duvuved
