#pragma once

#include "base/WorkflowTypes.h"

#include <QString>

namespace duvuved {

// What decides whether the analysis can be saved.
struct SaveState
{
    QString station;
    AnalysisMode mode = AnalysisMode::Categories;
    int categorisedCellCount = 0;
    int specimenCount = 0; // fauna and flora together
    bool isCalibrated = false;

    bool operator==(const SaveState &) const = default;
};

// False without a station (blanks do not count); otherwise categories mode needs a categorised
// cell, fauna mode a specimen of either kind, flora mode a specimen of either kind and the
// scale calibration in force.
bool canSave(const SaveState &state);

// The message identifier of why saving is refused; empty when it is not.
QString cannotSaveReasonId(const SaveState &state);

} // namespace duvuved
