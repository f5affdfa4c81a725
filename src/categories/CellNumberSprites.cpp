#include "CellNumberSprites.h"

#include "PixelRects.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace duvuved {

namespace {

std::optional<std::size_t> digitOf(QChar c)
{
    if (c < u'0' || c > u'9')
        return std::nullopt;
    return std::size_t(c.unicode() - u'0');
}

// Arial of `pixels` pixels on `device`, whatever its resolution.
QFont arial(double pixels, const QPaintDevice &device)
{
    QFont font(QStringLiteral("Arial"));
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    font.setPointSizeF(std::max(pixels, 0.5) * 72.0 / dpi);
    return font;
}

// `count` premultiplied pixels of `source` over those of `target`.
inline void overRow(const QRgb *source, QRgb *target, int count)
{
    int i = 0;
#ifdef __SSE2__
    // Four at a time: each channel times 255 − alpha, divided by 255 as Qt rounds it.
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(255);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(target + i));
        // The alpha of each source pixel, in every channel of its 16-bit lanes.
        __m128i alpha = _mm_srli_epi32(s, 24);
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i lowAlpha = _mm_sub_epi16(full, _mm_unpacklo_epi32(alpha, alpha));
        const __m128i highAlpha = _mm_sub_epi16(full, _mm_unpackhi_epi32(alpha, alpha));
        const auto scale = [&](__m128i channels, __m128i by) {
            __m128i x = _mm_mullo_epi16(channels, by);
            x = _mm_add_epi16(x, _mm_srli_epi16(x, 8));
            x = _mm_add_epi16(x, half);
            return _mm_srli_epi16(x, 8);
        };
        const __m128i low = scale(_mm_unpacklo_epi8(d, zero), lowAlpha);
        const __m128i high = scale(_mm_unpackhi_epi8(d, zero), highAlpha);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + i),
                         _mm_add_epi8(s, _mm_packus_epi16(low, high)));
    }
#endif
    for (; i < count; ++i) {
        const QRgb pixel = source[i];
        if (qAlpha(pixel) == 255)
            target[i] = pixel;
        else if (qAlpha(pixel) != 0)
            target[i] = over(pixel, target[i]);
    }
}

} // namespace

void CellNumberSprites::reset(double pixelSize)
{
    m_digits.clear();
    m_last = nullptr;
    m_pixelSize = pixelSize;
    const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(arial(pixelSize, probe), &probe);
    for (int digit = 0; digit < 10; ++digit)
        m_advance[std::size_t(digit)] = metrics.horizontalAdvance(QChar(u'0' + digit));
    m_ascent = metrics.ascent();
    m_descent = metrics.descent();
}

double CellNumberSprites::width(QStringView digits) const
{
    double width = 0;
    for (const QChar c : digits)
        if (const std::optional<std::size_t> digit = digitOf(c))
            width += m_advance[*digit];
    return width;
}

const CellNumberSprites::Digits &CellNumberSprites::digitsFor(QRgb color)
{
    auto it = m_digits.find(color);
    if (it != m_digits.end())
        return *it;
    Digits digits;
    const int pad = 2;
    const int top = pad + int(std::ceil(m_ascent));
    for (int digit = 0; digit < 10; ++digit) {
        QImage drawn(int(std::ceil(m_advance[std::size_t(digit)] + m_pixelSize)) + 2 * pad,
                     top + int(std::ceil(m_descent)) + pad, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            painter.setFont(arial(m_pixelSize, drawn));
            painter.setPen(QColor::fromRgb(color));
            painter.drawText(QPointF(pad, top), QString(QChar(u'0' + digit)));
        }
        // Keep the ink only: most of a digit's box is empty.
        QRect ink;
        for (int y = 0; y < drawn.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x)
                if (qAlpha(line[x]) != 0)
                    ink |= QRect(x, y, 1, 1);
        }
        Digit &sprite = digits[std::size_t(digit)];
        if (!ink.isEmpty()) {
            sprite.size = ink.size();
            sprite.offset = ink.topLeft() - QPoint(pad, top);
            sprite.stride = (ink.width() + 3) / 4 * 4;
            sprite.pixels.assign(std::size_t(sprite.stride) * ink.height(), 0u);
            for (int y = ink.top(); y <= ink.bottom(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
                std::copy(line + ink.left(), line + ink.left() + ink.width(),
                          sprite.pixels.begin() + std::size_t(y - ink.top()) * sprite.stride);
            }
        }
    }
    m_last = nullptr; // the table may have moved
    return *m_digits.insert(color, digits);
}

void CellNumberSprites::draw(uchar *bits, qsizetype stride, const QRect &clip, QPointF baseline,
                             QStringView digits, QRgb color)
{
    if (!m_last || m_lastColor != color) {
        const Digits &found = digitsFor(color);
        m_last = &found;
        m_lastColor = color;
    }
    const Digits &sprites = *m_last;
    const int baselineY = int(std::lround(baseline.y()));
    double x = baseline.x();
    for (const QChar c : digits) {
        const std::optional<std::size_t> digit = digitOf(c);
        if (!digit)
            continue;
        const Digit &sprite = sprites[*digit];
        x += m_advance[*digit];
        if (sprite.pixels.empty())
            continue;
        const QPoint at =
            QPoint(int(std::lround(x - m_advance[*digit])), baselineY) + sprite.offset;
        // A transparent pixel leaves its target as it is, so the padding may be written
        // wherever it lies inside the clip.
        const int left = std::max(at.x(), clip.left());
        const int right = std::min(at.x() + sprite.stride, clip.right() + 1);
        const int top = std::max(at.y(), clip.top());
        const int bottom = std::min(at.y() + sprite.size.height(), clip.bottom() + 1);
        if (left >= right || top >= bottom)
            continue;
        const QRgb *source = sprite.pixels.data() + std::size_t(top - at.y()) * sprite.stride +
                             (left - at.x());
        for (int y = top; y < bottom; ++y, source += sprite.stride)
            overRow(source, reinterpret_cast<QRgb *>(bits + y * stride) + left, right - left);
    }
}

} // namespace duvuved
