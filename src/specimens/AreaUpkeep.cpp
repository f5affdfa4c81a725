#include "AreaUpkeep.h"

#include "SpecimenLog.h"

#include <cmath>

namespace duvuved {

namespace {

constexpr double kAreaTolerance = 0.001; // cm²

} // namespace

std::optional<SpecimenList> refreshAreas(const SpecimenList &flora,
                                         const ScaleCalibration &calibration)
{
    if (!calibration.isCalibrated)
        return std::nullopt;
    std::optional<SpecimenList> updated;
    for (qsizetype i = 0; i < flora.size(); ++i) {
        const Specimen &specimen = flora[i]->value();
        if (!specimen.shape())
            continue;
        const AreaResult result = flora[i]->areaUnder(calibration);
        if (result.error) {
            qCWarning(lcSpecimens).noquote()
                << "Error recalculating area for specimen:" << specimen.id
                << areaErrorText(*result.error);
            continue;
        }
        if (!std::isfinite(result.area)) {
            qCWarning(lcSpecimens).noquote()
                << "Error recalculating area for specimen:" << specimen.id
                << "area is not a finite number";
            continue;
        }
        // A stored area that is not a number would never differ by more than the tolerance.
        const double stored = specimen.area.value_or(0);
        if (std::isfinite(stored) && std::abs(result.area - stored) <= kAreaTolerance)
            continue;
        if (!updated)
            updated = flora;
        (*updated)[i] = flora[i]->withArea(result.area);
    }
    return updated;
}

} // namespace duvuved
