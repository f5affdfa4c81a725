/*
 * Takes and moves snapshots of the analysis. `of` copies every holder's state at one moment,
 * including the selection lock. `refitted` returns a copy whose positions are carried through a
 * CanvasRefit, the way the holders move theirs when a photo is loaded over the work.
 */
#include "AnalysisSnapshot.h"

#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "categories/SelectionRefit.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"
#include "specimens/SpecimenRefit.h"

namespace duvuved {

AnalysisSnapshot AnalysisSnapshot::of(const SaveLoadHolders &holders)
{
    AnalysisSnapshot snapshot;
    snapshot.station = holders.categories.station();
    snapshot.selection = holders.selection.selection();
    snapshot.frame = holders.selection.frame();
    snapshot.isLocked = holders.selection.isLocked();
    snapshot.grid = holders.grid.grid();
    snapshot.cells = holders.categories.cellCategories();
    snapshot.categories = holders.categories.categories();
    snapshot.rotation = holders.image.imageRotation();
    snapshot.specimens = holders.specimens.specimens();
    const ScaleCalibration &calibration = holders.specimens.scaleCalibration();
    // An incomplete calibration stays default-constructed, as a file would read it back, so a
    // snapshot compares equal to one taken after reloading.
    if (calibration.isCalibrated)
        snapshot.calibration = calibration;
    snapshot.customGroups = holders.species.getCustomGroups();
    snapshot.customSpecies = holders.species.getCustomSpecies();
    snapshot.deletedEntries = holders.species.getAllDeletedEntries();
    return snapshot;
}

AnalysisSnapshot AnalysisSnapshot::refitted(const CanvasRefit &refit) const
{
    AnalysisSnapshot moved = *this;
    // Only the selection, the frame corners, the specimens and the calibration are refitted; the
    // station, grid, cells, categories, rotation and species lists stay as copied.
    if (selection)
        moved.selection = refitSelection(*selection, refit);
    if (moved.frame)
        for (QPointF &corner : moved.frame->corners)
            corner = refit.point(corner);
    for (Specimen &specimen : moved.specimens)
        specimen = refitSpecimen(specimen, refit);
    moved.calibration = refitCalibration(calibration, refit);
    return moved;
}

} // namespace duvuved
