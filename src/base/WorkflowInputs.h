#pragma once

#include "WorkflowTypes.h"

namespace duvuved {

// Everything the workflow controller reads from the other holders, gathered in one record.
// Whoever gathers it decides `hasSpeciesSelected`: a group and a species are chosen and the
// species is not the "custom" entry used to add a new one.
struct WorkflowInputs
{
    AnalysisMode mode = AnalysisMode::Categories;
    bool hasImage = false;
    bool hasSelection = false;
    bool isLocked = false;
    bool hasSpeciesSelected = false;
    bool hasScale = false;
    int categorisedCellCount = 0;
    int faunaCount = 0;
    int floraCount = 0;
    bool operator==(const WorkflowInputs &) const = default;
};

} // namespace duvuved
