#pragma once

#include "AnalysisData.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace duvuved {

// An analysis file as read: the file's own members, the analysis with its positions in the
// current canvas space, and what reading found wrong that validation reports.
struct AnalysisFileRecord
{
    struct ImageMetadata
    {
        double naturalWidth = 0;
        double naturalHeight = 0;
        double displayWidth = 0;
        double displayHeight = 0;

        bool operator==(const ImageMetadata &) const = default;
    };

    std::optional<QString> fileType;
    std::optional<QString> schemaVersion;
    std::optional<QString> createdAt;
    std::optional<QString> lastModifiedAt;
    std::optional<QString> imageFilename;
    std::optional<ImageMetadata> imageMetadata;
    AnalysisData data;

    // The positions were stored relative to the image and have been converted to the current
    // canvas space; otherwise they were taken as canvas space as they stood.
    bool converted = false;
    // Members present with a form this program cannot use, by their file keys in file order;
    // they are absent from `data`.
    QStringList invalidMembers;
    // `gridDimensions` was present but its rows or columns were not whole numbers from 1 to
    // kMaxGridDimension; `data.gridDimensions` holds them brought into that range.
    bool gridDimensionsOutOfRange = false;
    // Some specimen entry was not an object, or had no usable `type`, or had a number field
    // of the wrong form; such entries are absent from `data.specimens`.
    bool specimenStructureInvalid = false;
    // `quadratFrame` was present but not usable; the rectangle is loaded without it.
    bool quadratFrameUnusable = false;

    bool operator==(const AnalysisFileRecord &) const = default;
};

} // namespace duvuved
