#pragma once

#include "ScaleCalibration.h"
#include "StoredSpecimen.h"

#include <optional>

namespace duvuved {

// Keeps flora areas in line with the calibration in force. Every specimen whose coordinates
// are an outline is measured again; one whose stored area (a missing one counts as 0) differs
// from the measurement by more than 0.001 cm² receives the new area. A specimen that cannot be
// measured keeps its area and the failure goes to the diagnostic log.
// Gives the updated list, or none when the calibration is not in force or no area changed.
std::optional<SpecimenList> refreshAreas(const SpecimenList &flora,
                                         const ScaleCalibration &calibration);

// A flora specimen just given new coordinates, with the area they measure under the
// calibration; when they cannot be measured it keeps its area and the failure is logged.
SpecimenRef measureNewOutline(const SpecimenRef &specimen, const ScaleCalibration &calibration);

} // namespace duvuved
