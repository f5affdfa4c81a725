#include <QLoggingCategory>

namespace duvuved {

// Diagnostics of the image and the canvas.
Q_LOGGING_CATEGORY(lcCanvas, "duvuved.canvas")

} // namespace duvuved
