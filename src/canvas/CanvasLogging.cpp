/*
 * Defines the canvas logging category that its header declares for diagnostics.
 */
#include "CanvasLogging.h"

namespace duvuved {

Q_LOGGING_CATEGORY(lcCanvas, "duvuved.canvas")

} // namespace duvuved
