#include "PixelRects.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

void writeRow(QRgb *row, int count, QRgb color)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(color));
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(row + i), four);
#endif
    for (; i < count; ++i)
        row[i] = color;
}

void putUnderRow(QRgb *row, int count, QRgb color)
{
    for (int i = 0; i < count; ++i)
        if (qAlpha(row[i]) != 255)
            row[i] = over(row[i], color);
}

void writePixels(uchar *bits, qsizetype stride, const QRect &rect, QRgb color)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        writeRow(line(bits, stride, y) + rect.left(), rect.width(), color);
}

} // namespace duvuved
