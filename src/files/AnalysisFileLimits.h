#pragma once

#include <QtGlobal>

#include <cstddef>

namespace duvuved {

// What an analysis file may ask of the program. Files come from anywhere: each bound keeps a
// damaged or hostile file from freezing the program or exhausting its memory, and lies far
// beyond what a real analysis holds.

// The JSON text: size, nesting and number of values.
inline constexpr size_t kAnalysisFileMaxBytes = size_t(128) << 20;
inline constexpr int kAnalysisFileMaxDepth = 64;
inline constexpr size_t kAnalysisFileMaxValues = 4'000'000;

// Lists.
inline constexpr qsizetype kMaxSpecimens = 100'000;
inline constexpr qsizetype kMaxCategoryDefinitions = 1'000;
inline constexpr qsizetype kMaxCatalogRecords = 10'000;

// One outline (path vertices, or the points of one specimen), and the length of its text.
inline constexpr qsizetype kMaxOutlineVertices = 100'000;
inline constexpr qsizetype kMaxPathTextLength = kMaxOutlineVertices * 64;

// Numbers. Relative sizes are fractions of the image's width or height; canvas coordinates
// are taken by files that do not store relative positions.
inline constexpr double kMaxRelativeExtent = 100;
inline constexpr double kMaxCanvasCoordinate = 1e6;
inline constexpr double kMaxImageSide = 1e6;
inline constexpr double kMaxImageRotation = 1e6;
inline constexpr qint64 kMaxSpecimenNumber = 1'000'000'000; // roiIndex and abundance

} // namespace duvuved
