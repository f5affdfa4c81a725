#pragma once

#include <QLoggingCategory>

namespace duvuved {

// Diagnostics of the image and the canvas ("duvuved.canvas").
Q_DECLARE_LOGGING_CATEGORY(lcCanvas)

} // namespace duvuved
