#pragma once

#include <QRect>
#include <QRectF>
#include <QtGui/qrgb.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace duvuved {

// Solid rectangles written straight into premultiplied ARGB pixels (`bits`, `stride` bytes a
// line). A grid of thousands of cells is thousands of narrow rectangles, and each one costs a
// painter far more in setting up its spans than in writing its pixels.

// Each channel of premultiplied `x` times `alpha` ÷ 255, rounded as Qt's raster painter rounds it.
inline QRgb byteMul(QRgb x, uint alpha)
{
    uint low = (x & 0xff00ff) * alpha;
    low = ((low + ((low >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint high = ((x >> 8) & 0xff00ff) * alpha;
    high = (high + ((high >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return high | low;
}

// Premultiplied `source` over `target`.
inline QRgb over(QRgb source, QRgb target)
{
    return source + byteMul(target, 255 - qAlpha(source));
}

// The pixels a painter without antialiasing fills for `rect`: its edges rounded to whole pixels.
QRect filledPixels(const QRectF &rect);

// Writes `color` into `count` pixels from `row`.
inline void writeRow(QRgb *row, int count, QRgb color)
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

// Lays `color` under `count` pixels from `row`: each shows what it holds over `color`.
inline void putUnderRow(QRgb *row, int count, QRgb color)
{
    for (int i = 0; i < count; ++i)
        if (qAlpha(row[i]) != 255)
            row[i] = over(row[i], color);
}

// Writes `color` over the pixels of `rect`.
void writePixels(uchar *bits, qsizetype stride, const QRect &rect, QRgb color);

} // namespace duvuved
