/*
 * Builds a RecoveryCopy from the holders' present state. gatherAnalysisData gives the analysis,
 * named after the photo and the station; the grid, the selection and its metadata, the quadrat
 * frame and the unknown specimens are then set over it, along with the image sizes, the photo
 * path, the time, the mode and the lock state.
 */
#include "RecoveryGatherer.h"

#include "AnalysisGatherer.h"
#include "RExport.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

std::optional<RecoveryCopy> gatherRecoveryCopy(const SaveLoadHolders &holders,
                                               const QList<QByteArray> &unknownSpecimens)
{
    const std::optional<ImageInfo> &info = holders.image.imageInfo();
    // Without image information there is no copy, which a journal source reports as nothing to
    // keep.
    if (!info)
        return std::nullopt;
    const QSizeF surface(info->width, info->height);
    RecoveryCopy copy;
    copy.data = gatherAnalysisData(
        holders, defaultExportBaseName(info->filename, holders.categories.station()), surface);
    const std::optional<SelectionArea> &selection = holders.selection.selection();
    copy.data.gridDimensions = holders.grid.grid();
    if (selection) {
        copy.data.selectionArea = selection;
        // The metadata is true only when both width and height are positive; a zero-sized
        // selection is kept but marked false.
        copy.data.selectionMetadata =
            AnalysisData::SelectionMetadata{selection->width > 0 && selection->height > 0};
        copy.data.quadratFrame = gatherQuadratFrame(holders);
    } else {
        copy.data.quadratFrame = std::nullopt;
        // With no selection, the whole surface stands in and the quadrat frame is dropped: a 4000
        // × 3000 surface gives 0, 0, 4000, 3000.
        copy.data.selectionArea = SelectionArea{0, 0, surface.width(), surface.height()};
        copy.data.selectionMetadata = AnalysisData::SelectionMetadata{false};
    }
    copy.data.unknownSpecimens = unknownSpecimens;
    copy.image = AnalysisFileImage{info->filename, double(info->naturalWidth),
                                   double(info->naturalHeight), surface.width(), surface.height()};
    copy.photoPath = holders.image.imagePath();
    // The time of gathering, in UTC, not the time the worker writes the file.
    copy.writtenAt = QDateTime::currentDateTimeUtc();
    copy.mode = holders.specimens.analysisMode();
    copy.isLocked = holders.selection.isLocked();
    return copy;
}

} // namespace duvuved
