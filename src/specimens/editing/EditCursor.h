#pragma once

#include "specimens/geometry/EditHandle.h"

#include <Qt>

namespace duvuved {

// The pointer shown over a handle: the resize shapes follow the side or corner, "move" is the
// four-way arrow, "pointer" the pointing hand and "cell" the cross.
Qt::CursorShape cursorShape(HandleCursor cursor);

} // namespace duvuved
