/*
 * Rounds a rectangle's edges to whole pixels, and fills pixel rectangles line by line with
 * writeRow.
 */
#include "PixelRects.h"

#include <algorithm>


namespace duvuved {

namespace {

inline QRgb *line(uchar *bits, qsizetype stride, int y)
{
    return reinterpret_cast<QRgb *>(bits + y * stride);
}

} // namespace

QRect filledPixels(const QRectF &rect)
{
    int x1 = qRound(rect.left());
    int x2 = qRound(rect.right());
    int y1 = qRound(rect.top());
    int y2 = qRound(rect.bottom());
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // Width and height are differences of rounded edges: left 1.4 and right 3.6 round to 1 and 4,
    // giving three pixels starting at x 1.
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

void writePixels(uchar *bits, qsizetype stride, const QRect &rect, QRgb color)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        writeRow(line(bits, stride, y) + rect.left(), rect.width(), color);
}

} // namespace duvuved
