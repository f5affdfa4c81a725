/*
 * Writes a loaded analysis into the holders and derives from it the lock and the workflow step.
 * Small tests classify the record: it may have cells, a user-drawn quadrat of positive size, a
 * grid larger than one row and column, or a rectangle that stands in for the whole image.
 * applyAnalysisData calls the setters in a fixed order because later steps read what earlier ones
 * left. For example, cells are mapped with the category list captured before loading, and the
 * histories restart only after the specimens and catalog are set.
 */
#include "AnalysisApplier.h"

#include "CatalogCompletion.h"
#include "base/Messages.h"
#include "base/ToastProvider.h"
#include "base/WorkflowProvider.h"
#include "canvas/ImageProvider.h"
#include "categories/CategoryProvider.h"
#include "categories/GridProvider.h"
#include "categories/SelectionProvider.h"
#include "species/SpeciesProvider.h"
#include "specimens/SpecimenProvider.h"

namespace duvuved {

namespace {

bool hasCells(const AnalysisData &data)
{
    // A present but empty cell map counts as no cells.
    return data.categories && !data.categories->isEmpty();
}

bool hasUserQuadrat(const AnalysisData &data)
{
    // The flag must be explicitly true, so a missing or non-boolean flag (none) fails; a zero
    // width or height fails too.
    return data.selectionArea && data.selectionMetadata &&
           data.selectionMetadata->wasUserDefined == true && data.selectionArea->width > 0 &&
           data.selectionArea->height > 0;
}

bool hasRealGrid(const AnalysisData &data)
{
    // A 1 × n or n × 1 grid does not count as a real grid.
    return data.gridDimensions && data.gridDimensions->rows > 1 && data.gridDimensions->cols > 1;
}

bool standsInForWholeImage(const AnalysisData &data)
{
    // Only an explicit false counts, so a rectangle with a missing flag is applied as it stands,
    // yet it never locks, since hasUserQuadrat also needs true.
    return data.selectionMetadata && data.selectionMetadata->wasUserDefined == false;
}

void applySpecimens(const SaveLoadHolders &holders, const QList<Specimen> &specimens)
{
    holders.specimens.setSpecimens(specimens);
    CatalogCompletion::complete(holders.species, specimens);
    if (specimens.isEmpty())
        return;
    // The first specimen's group, when it has one, becomes the selected group; the selected
    // species is always cleared, but only when the list is not empty.
    if (!specimens.first().groupId.isEmpty())
        holders.specimens.setSelectedGroupId(specimens.first().groupId);
    holders.specimens.setSelectedSpeciesId(std::nullopt);
}

// The histories start afresh from the loaded specimens, so no undo step leads back into the
// analysis that was replaced.
void restartSpecimenHistories(SpecimenProvider &store)
{
    // When neither type has an undo step there is nothing to discard, so the store is left
    // untouched.
    if (!store.history(SpecimenType::Fauna).canUndo() &&
        !store.history(SpecimenType::Flora).canUndo())
        return;
    QList<Specimen> recorded;
    // Gathers every recorded specimen, fauna first and then flora, and hands the combined list
    // back to setSpecimens.
    for (const SpecimenType type : {SpecimenType::Fauna, SpecimenType::Flora})
        for (const SpecimenRef &stored : store.recordedSpecimens(type))
            recorded.append(stored->value());
    store.setSpecimens(recorded);
}

} // namespace

bool loadedSelectionLocks(const AnalysisData &data)
{
    // Example: a user-drawn 10 × 10 rectangle with a 1 × 15 grid and no cells does not lock; with
    // one categorised cell it does.
    return hasUserQuadrat(data) && (hasCells(data) || hasRealGrid(data));
}

WorkflowStep loadedWorkflowStep(AnalysisMode mode, const AnalysisData &data)
{
    if (mode == AnalysisMode::Categories) {
        // Cells alone do not reach AnalysisComplete: a user quadrat with cells but a 1 × 1 grid
        // falls through to AreaLocked.
        if (hasUserQuadrat(data) && hasRealGrid(data))
            return hasCells(data) ? WorkflowStep::AnalysisComplete : WorkflowStep::GridConfigured;
        return hasUserQuadrat(data) ? WorkflowStep::AreaLocked : WorkflowStep::ImageLoaded;
    }
    // Other modes ignore the quadrat: any specimen completes the analysis, and only Flora counts a
    // calibrated scale.
    if (data.specimens && !data.specimens->isEmpty())
        return WorkflowStep::AnalysisComplete;
    if (mode == AnalysisMode::Flora && data.scaleCalibration && data.scaleCalibration->isCalibrated)
        return WorkflowStep::ScaleCalibrated;
    return WorkflowStep::ImageLoaded;
}

void applyAnalysisData(const SaveLoadHolders &holders, const AnalysisData &data)
{
    // The mode is the one already current, not read from the file.
    const AnalysisMode mode = holders.specimens.analysisMode();
    // Captured before the list may be replaced, so cells from a file without definitions are
    // mapped to the categories that were in use.
    const QList<Category> categoriesBefore = holders.categories.categories();

    if (data.gridDimensions)
        holders.grid.setGrid(*data.gridDimensions);
    if (data.imageRotation)
        holders.image.setImageRotation(*data.imageRotation);
    holders.categories.setStation(data.station);
    if (data.categoryDefinitions && !data.categoryDefinitions->isEmpty())
        holders.categories.setCategories(*data.categoryDefinitions);

    if (data.selectionArea) {
        if (standsInForWholeImage(data)) {
            holders.selection.setSelection(std::nullopt);
            if (mode == AnalysisMode::Categories) {
                holders.grid.setGrid(GridDimensions{});
                holders.toasts.toast(holders.messages.text(QStringLiteral("load.noSelection")),
                                     Severity::Info);
            }
        } else {
            // The rectangle goes first so that a file frame then replaces it with the one around
            // its corners; a missing frame keeps the file's rectangle and drops any earlier frame.
            holders.selection.setSelection(*data.selectionArea);
            // A file without a frame (or with one this program cannot use) gives the
            // rectangle alone.
            holders.selection.setFrame(data.quadratFrame);
        }
    }

    // Cell ids are mapped against the file's definitions when it has that member, otherwise
    // against the list captured before loading.
    if (data.categories)
        holders.categories.setCellCategories(cellCategoriesFromIds(
            *data.categories, data.categoryDefinitions.value_or(categoriesBefore)));

    // The file's calibration comes before its specimens, so each loaded outline keeps its stored
    // area or is measured under the file's own scale, never under the scale of the analysis
    // being replaced.
    if (data.scaleCalibration)
        holders.specimens.setScaleCalibration(*data.scaleCalibration);
    if (data.specimens)
        applySpecimens(holders, *data.specimens);

    if (data.customSpeciesGroups)
        holders.species.setCustomGroups(*data.customSpeciesGroups);
    if (data.customSpecies)
        holders.species.setCustomSpecies(*data.customSpecies);
    if (data.deletedSpeciesEntries) {
        holders.species.replaceDeletedEntries(*data.deletedSpeciesEntries);
        holders.species.refreshDeletions();
    }
    // Histories restart only after every specimen and catalog setter has run, and only when the
    // file held specimens.
    if (data.specimens)
        restartSpecimenHistories(holders.specimens);

    // Loading only ever sets the lock here; it never unlocks.
    if (loadedSelectionLocks(data))
        holders.selection.setIsLocked(true);
    holders.workflow.setWorkflowStep(loadedWorkflowStep(mode, data));

    // The success toast always comes last, after any no-selection notice.
    holders.toasts.toast(holders.messages.text(QStringLiteral("load.success")), Severity::Success);
}

} // namespace duvuved
