/*
 * Defines the logging category that the analysis file code logs to.
 */
#include "AnalysisFileLog.h"

namespace duvuved {

Q_LOGGING_CATEGORY(lcAnalysisFile, "duvuved.files")

} // namespace duvuved
