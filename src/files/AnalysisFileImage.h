#pragma once

#include <QString>

namespace duvuved {

// What writing an analysis file needs to know of the image: its file name (no folder), its
// natural size in pixels and the drawing surface's size in canvas pixels at the moment of
// writing. Positions are stored relative to the area the image takes when fitted into that
// surface.
struct AnalysisFileImage
{
    QString fileName;
    double naturalWidth = 0;
    double naturalHeight = 0;
    double displayWidth = 0;
    double displayHeight = 0;

    bool operator==(const AnalysisFileImage &) const = default;
};

} // namespace duvuved
