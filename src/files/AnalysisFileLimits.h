#pragma once

#include "base/io/JsonTextReader.h"

#include <QtGlobal>

#include <cstddef>

namespace duvuved {

// What an analysis file may ask of the program. Files come from anywhere: each bound keeps a
// damaged or hostile file from freezing the program or exhausting its memory. The size of the
// text is the one bound of what the program itself writes: every other bound follows from it,
// so any file the program saves within that size reads back, however many specimens or
// outline vertices it holds.

// The JSON text: size, nesting and number of values (every value written takes at least four
// bytes of text with its separators, as in {"x":0,"y":0}).
inline constexpr size_t kAnalysisFileMaxBytes = size_t(128) << 20;
inline constexpr int kAnalysisFileMaxDepth = 64;
inline constexpr size_t kAnalysisFileMaxValues = kAnalysisFileMaxBytes / 4;

// The bounds the JSON text of an analysis file is read with, and which the writer holds its
// text to before writing. The document may take three times the text plus 16 MB: a file of
// outlines takes about its own size, one of many fauna specimens about three times.
inline JsonReadLimits analysisFileJsonLimits()
{
    JsonReadLimits limits;
    limits.maxDepth = kAnalysisFileMaxDepth;
    limits.maxBytes = kAnalysisFileMaxBytes;
    limits.maxValues = kAnalysisFileMaxValues;
    limits.memoryPerByte = 3;
    limits.memoryAllowance = size_t(16) << 20;
    return limits;
}

// Lists. A specimen entry as written takes well over 64 bytes (its member names alone).
inline constexpr qsizetype kMaxSpecimens = qsizetype(kAnalysisFileMaxBytes / 64);
inline constexpr qsizetype kMaxCategoryDefinitions = 1'000;
inline constexpr qsizetype kMaxCatalogRecords = 10'000;

// One outline (path vertices, or the points of one specimen), and the length of its text: a
// vertex takes at least four bytes of path text ("L0 0").
inline constexpr qsizetype kMaxPathTextLength = qsizetype(kAnalysisFileMaxBytes);
inline constexpr qsizetype kMaxOutlineVertices = kMaxPathTextLength / 4;

// Numbers. Relative sizes are fractions of the image's width or height; canvas coordinates
// are taken by files that do not store relative positions.
inline constexpr double kMaxRelativeExtent = 100;
inline constexpr double kMaxCanvasCoordinate = 1e6;
inline constexpr double kMaxImageSide = 1e6;
inline constexpr double kMaxImageRotation = 1e6;
inline constexpr qint64 kMaxSpecimenNumber = 1'000'000'000; // roiIndex and abundance

} // namespace duvuved
