#pragma once

#include "geometry/ShapeArea.h"

#include <QLoggingCategory>
#include <QString>

namespace duvuved {

Q_DECLARE_LOGGING_CATEGORY(lcSpecimens)

// An area error as the diagnostic log shows it: its message identifier and values.
QString areaErrorText(const AreaError &error);

} // namespace duvuved
