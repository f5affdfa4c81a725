#pragma once

#include "AnalysisData.h"
#include "SaveLoadHolders.h"
#include "base/WorkflowTypes.h"

namespace duvuved {

// Writes a loaded analysis into the holders, in the current analysis mode, member by member in
// a fixed order: grid, rotation, station, category list, selection, cells (one undo step),
// specimens with the catalog completed from them, the catalog customisations and the scale
// calibration; then the lock, the workflow step, and the notifications. Only the members the
// record holds are applied; the station is always set ("" when missing).
//
// The record must have been read and validated whole before: nothing here can fail.
void applyAnalysisData(const SaveLoadHolders &holders, const AnalysisData &data);

// The step a loaded analysis starts at in `mode`, before the workflow rules settle it.
WorkflowStep loadedWorkflowStep(AnalysisMode mode, const AnalysisData &data);

// Whether loading locks the selection: a user-drawn quadrat of some size together with
// categorised cells or a grid of more than one row and column.
bool loadedSelectionLocks(const AnalysisData &data);

} // namespace duvuved
