/*
 * Maps each handle cursor kind to a Qt cursor shape; opposite corners share one diagonal shape,
 * and a value outside the switch gets the arrow.
 */
#include "EditCursor.h"

namespace duvuved {

Qt::CursorShape cursorShape(HandleCursor cursor)
{
    switch (cursor) {
    case HandleCursor::Move:
        return Qt::SizeAllCursor;
    case HandleCursor::EwResize:
        return Qt::SizeHorCursor;
    case HandleCursor::NsResize:
        return Qt::SizeVerCursor;
    case HandleCursor::NwResize:
    case HandleCursor::SeResize:
        return Qt::SizeFDiagCursor;
    case HandleCursor::NeResize:
    case HandleCursor::SwResize:
        return Qt::SizeBDiagCursor;
    case HandleCursor::Pointer:
        return Qt::PointingHandCursor;
    case HandleCursor::Cell:
        return Qt::CrossCursor;
    }
    return Qt::ArrowCursor;
}

} // namespace duvuved
