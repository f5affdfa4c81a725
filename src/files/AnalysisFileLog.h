#pragma once

#include <QLoggingCategory>

namespace duvuved {

// Diagnostics of reading and writing analysis files ("duvuved.files").
Q_DECLARE_LOGGING_CATEGORY(lcAnalysisFile)

} // namespace duvuved
