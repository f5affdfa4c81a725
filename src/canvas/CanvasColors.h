#pragma once

#include <QColor>

namespace duvuved {

// The canvas area's background, showing wherever nothing is drawn.
inline QColor canvasBackgroundColor()
{
    return QColor(0xf0, 0xf0, 0xf0);
}

} // namespace duvuved
