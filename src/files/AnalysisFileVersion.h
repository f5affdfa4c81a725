#pragma once

#include <QString>

#include <optional>

namespace duvuved {

// The version of an analysis file's format, "major.minor.patch". Only the first two pieces
// count; a piece that is not a number compares neither newer nor older.
struct AnalysisFileVersion
{
    std::optional<double> major;
    std::optional<double> minor;

    static AnalysisFileVersion parse(const QString &text);

    // Written by a later program: major above 3, or 3 with a minor above 0.
    bool isNewer() const;
    // No longer read: major below 3.
    bool isOlder() const;
    // Stores positions relative to the image (with the image's size): major above 2.
    bool storesRelativePositions() const;
};

} // namespace duvuved
