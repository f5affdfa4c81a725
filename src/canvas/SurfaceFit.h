#pragma once

#include <QSize>
#include <QSizeF>

namespace duvuved {

// The drawing surface's pixel size for a photograph: its natural size, shrunk (never grown)
// to fit 80 % of the window's inner size, each side rounded down.
QSize fitSurfaceToWindow(QSize natural, QSizeF windowInnerSize);

} // namespace duvuved
