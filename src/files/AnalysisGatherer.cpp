/*
 * Collects the analysis as the save/load holders hold it now into an AnalysisData ready for
 * writing. gatherAnalysisData first settles the selection area, grid and selection metadata
 * through gatherSelection, based on the specimens holder's mode. It attaches the quadrat frame
 * only when the written selection is the holders' own. It then copies the station, cell
 * categories, category definitions, rotation, specimens, a complete calibration and the species
 * customisations, and leaves out empty customisation lists as absent rather than writing them
 * empty.
 */
#include "AnalysisGatherer.h"

#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

namespace {

// An empty list becomes nullopt, so the field is absent from the data; a non-empty list is copied
// into the optional.
template <typename T> std::optional<QList<T>> unlessEmpty(const QList<T> &list)
{
    return list.isEmpty() ? std::nullopt : std::optional<QList<T>>(list);
}

void gatherSelection(AnalysisData &data, AnalysisMode mode,
                     const std::optional<SelectionArea> &selection, const GridDimensions &grid,
                     QSizeF surfaceSize)
{
    // In categories mode the selection and grid pass through unchanged, even when there is no
    // selection. The metadata is only set, as drawn, for a selection of positive width and height;
    // otherwise it keeps AnalysisData's default.
    if (mode == AnalysisMode::Categories) {
        data.selectionArea = selection;
        data.gridDimensions = grid;
        if (selection && selection->width > 0 && selection->height > 0)
            data.selectionMetadata = AnalysisData::SelectionMetadata{true};
        return;
    }
    if (selection && grid.rows > 1 && grid.cols > 1) {
        data.selectionArea = selection;
        data.gridDimensions = grid;
        data.selectionMetadata = AnalysisData::SelectionMetadata{true};
        return;
    }
    // Specimens need no quadrat: the whole image stands in for it, marked as not drawn so
    // that loading it in categories mode asks for a real one.
    data.selectionArea = SelectionArea{0, 0, surfaceSize.width(), surfaceSize.height()};
    data.gridDimensions = GridDimensions{1, 1};
    data.selectionMetadata = AnalysisData::SelectionMetadata{false};
}

} // namespace

AnalysisData gatherAnalysisData(const SaveLoadHolders &holders, const QString &name,
                                QSizeF surfaceSize)
{
    AnalysisData data;
    // The mode comes from the specimens holder, so it decides which of the three selection cases
    // is written.
    gatherSelection(data, holders.specimens.analysisMode(), holders.selection.selection(),
                    holders.grid.grid(), surfaceSize);
    // The frame goes with the quadrat it shapes, never with the whole image standing in.
    if (data.selectionArea == holders.selection.selection())
        data.quadratFrame = gatherQuadratFrame(holders);
    data.name = name;
    data.station = holders.categories.station();
    data.categories = cellCategoriesToIds(holders.categories.cellCategories());
    data.categoryDefinitions = holders.categories.categories();
    data.imageRotation = holders.image.imageRotation();
    data.specimens = holders.specimens.specimens();
    const ScaleCalibration &calibration = holders.specimens.scaleCalibration();
    // Only a complete calibration is recorded; otherwise scaleCalibration is left as AnalysisData
    // leaves it.
    if (calibration.isCalibrated)
        data.scaleCalibration = calibration;
    data.customSpeciesGroups = unlessEmpty(holders.species.getCustomGroups());
    data.customSpecies = unlessEmpty(holders.species.getCustomSpecies());
    data.deletedSpeciesEntries = unlessEmpty(holders.species.getAllDeletedEntries());
    return data;
}

// Copies the selection holder's frame and marks it as measuring areas only when the calibration is
// complete and has frame corners. Without a frame, the result is nullopt and the calibration is
// not consulted.
std::optional<QuadratFrame> gatherQuadratFrame(const SaveLoadHolders &holders)
{
    std::optional<QuadratFrame> frame = holders.selection.frame();
    if (frame) {
        const ScaleCalibration &scale = holders.specimens.scaleCalibration();
        frame->measuresAreas = scale.isCalibrated && scale.frameCorners.has_value();
    }
    return frame;
}

} // namespace duvuved
