#pragma once

#include <QString>

#include <optional>

namespace duvuved {

// A flora area as the canvas and the side panel write it: below 1 cm² in mm² with one
// decimal ("50.0 mm²"), otherwise in cm² with two ("12.35 cm²"); a missing area counts as 0.
// The decimal separator is a full stop in every language.
QString floraAreaText(std::optional<double> area);

} // namespace duvuved
