#pragma once

#include "SaveLoadHolders.h"
#include "canvas/CanvasRefit.h"
#include "categories/Category.h"
#include "categories/CellCategories.h"
#include "categories/GridDimensions.h"
#include "categories/QuadratFrame.h"
#include "categories/SelectionArea.h"
#include "species/DeletedEntry.h"
#include "species/Species.h"
#include "species/SpeciesGroup.h"
#include "specimens/ScaleCalibration.h"
#include "specimens/Specimen.h"

#include <QList>
#include <QString>

#include <optional>

namespace duvuved {

// Everything of the analysis that an analysis file keeps, plus the lock of the selection, as the
// holders hold it at one moment. Lists and cells are implicitly shared, so taking one costs a few
// reference counts, and comparing two that share their data returns at once: an undo that goes
// back to an earlier snapshot compares equal to it without walking the specimens.
struct AnalysisSnapshot
{
    QString station;
    std::optional<SelectionArea> selection;
    std::optional<QuadratFrame> frame;
    bool isLocked = false;
    GridDimensions grid;
    CellCategories cells;
    QList<Category> categories;
    double rotation = 0;
    QList<Specimen> specimens;
    // A calibration that is not complete is not kept in files: it reads as the default one.
    ScaleCalibration calibration;
    QList<SpeciesGroup> customGroups;
    QList<Species> customSpecies;
    QList<DeletedEntry> deletedEntries;

    bool operator==(const AnalysisSnapshot &) const = default;

    static AnalysisSnapshot of(const SaveLoadHolders &holders);
    // The same analysis with its positions moved as the holders move theirs when a photo is
    // loaded over the work.
    AnalysisSnapshot refitted(const CanvasRefit &refit) const;
};

} // namespace duvuved
