/*
 * Decides whether the analysis may be saved. canSave is true exactly when cannotSaveReasonId gives
 * an empty identifier, and that function checks the station first, then what the mode requires.
 */
#include "CanSave.h"

#include "base/Messages.h"

namespace duvuved {

bool canSave(const SaveState &state)
{
    return cannotSaveReasonId(state).isEmpty();
}

QString cannotSaveReasonId(const SaveState &state)
{
    if (state.station.trimmed().isEmpty())
        return DUVUVED_MESSAGE_ID("save.reason.station");
    switch (state.mode) {
    case AnalysisMode::Categories:
        return state.categorisedCellCount > 0 ? QString()
                                              : DUVUVED_MESSAGE_ID("save.reason.categories");
    case AnalysisMode::Fauna:
        return state.specimenCount > 0 ? QString() : DUVUVED_MESSAGE_ID("save.reason.fauna");
    case AnalysisMode::Flora:
        // With neither a calibration nor a specimen in flora mode, the calibration reason is the
        // one returned.
        if (!state.isCalibrated)
            return DUVUVED_MESSAGE_ID("save.reason.floraCalibration");
        return state.specimenCount > 0 ? QString() : DUVUVED_MESSAGE_ID("save.reason.flora");
    }
    // Reached only for a mode value outside the three handled cases.
    return DUVUVED_MESSAGE_ID("save.reason.other");
}

} // namespace duvuved
