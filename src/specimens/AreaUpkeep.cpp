/*
 * Measures flora outlines again under a calibration and stores the new area only when it drifts
 * beyond a small tolerance. A failed measurement is logged and the old area is kept.
 */
#include "AreaUpkeep.h"

#include "SpecimenLog.h"

#include <cmath>

namespace duvuved {

namespace {

// Example: a stored 12.3456 against a measured 12.3462 differs by 0.0006, so the stored area is
// kept.
constexpr double kAreaTolerance = 0.001; // cm²

// A measurement, or the reason there is none, as the diagnostic log shows it.
std::optional<QString> failureOf(const AreaResult &result)
{
    if (result.error)
        return areaErrorText(*result.error);
    if (!std::isfinite(result.area))
        return QStringLiteral("area is not a finite number");
    return std::nullopt;
}

} // namespace

std::optional<SpecimenList> refreshAreas(const SpecimenList &flora,
                                         const ScaleCalibration &calibration)
{
    if (!calibration.isCalibrated)
        return std::nullopt;
    // The list is copied only at the first changed specimen. When nothing changes, no value is
    // returned.
    std::optional<SpecimenList> updated;
    for (qsizetype i = 0; i < flora.size(); ++i) {
        const Specimen &specimen = flora[i]->value();
        if (!specimen.shape())
            continue;
        const AreaResult result = flora[i]->areaUnder(calibration);
        if (const auto failure = failureOf(result)) {
            qCWarning(lcSpecimens).noquote()
                << "Error recalculating area for specimen:" << specimen.id << *failure;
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

SpecimenRef measureNewOutline(const SpecimenRef &specimen, const ScaleCalibration &calibration)
{
    // No calibration check is made here; whatever the calibration gives, or its failure, decides
    // the result.
    const AreaResult result = specimen->areaUnder(calibration);
    if (const auto failure = failureOf(result)) {
        qCWarning(lcSpecimens).noquote()
            << "Error calculating area during specimen update:" << *failure;
        return specimen;
    }
    return specimen->withArea(result.area);
}

} // namespace duvuved
