#pragma once

#include "base/WorkflowTypes.h"

#include <QString>

namespace duvuved {

// The icon, the dialog title and the button's tooltip of the management dialog by mode.
QString managementGlyph(AnalysisMode mode);
QString managementTitleKey(AnalysisMode mode);
QString managementTooltipKey(AnalysisMode mode);

} // namespace duvuved
