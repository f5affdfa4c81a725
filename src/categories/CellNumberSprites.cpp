/*
 * Draws decimal cell numbers by blending pre-rendered digit images into a premultiplied ARGB32
 * buffer. reset must come first: it fixes the pixel size and measures the digit advances, ascent
 * and descent. digitsFor renders the ten digits once per colour, cropped to their ink and padded
 * to a stride that is a multiple of four, and caches them by colour. draw walks the digits along
 * the baseline, clips each sprite and blends it source-over. It uses an AVX2 path chosen at
 * start-up, an SSE2 path chosen at compile time, and a per-pixel loop for leftover pixels.
 */
#include "CellNumberSprites.h"

#include "PixelRects.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

#ifdef __SSE2__
#include <immintrin.h>
#endif

namespace duvuved {

namespace {

// Non-digits give none, so width and draw skip them without advancing.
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
    // Without a reported DPI, 96 is assumed. Pixels are converted to points: 12 px at 96 dpi gives
    // 9 pt. The 0.5 px floor keeps the size positive.
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    font.setPointSizeF(std::max(pixels, 0.5) * 72.0 / dpi);
    return font;
}

#ifdef __SSE2__
// Four premultiplied pixels of `source` over four of `target`: each channel of the target
// times 255 − the source's alpha, divided by 255 as Qt rounds it.
inline __m128i over4(__m128i s, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(255);
    // The alpha of each source pixel, in every channel of its 16-bit lanes.
    __m128i alpha = _mm_srli_epi32(s, 24);
    // Shifting by 24 leaves each pixel's alpha in the low byte of its 32-bit lane; OR-ing in a
    // copy shifted by 16 puts it in both 16-bit halves.
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    // Doubling each 32-bit lane gives four 16-bit lanes per pixel, lined up with the four channels
    // that unpacking the target's bytes produces.
    const __m128i lowAlpha = _mm_sub_epi16(full, _mm_unpacklo_epi32(alpha, alpha));
    const __m128i highAlpha = _mm_sub_epi16(full, _mm_unpackhi_epi32(alpha, alpha));
    const auto scale = [&](__m128i channels, __m128i by) {
        // The product is at most 255 × 255 = 65025, and adding x>>8 and 0x80 still stays within 16
        // unsigned bits.
        __m128i x = _mm_mullo_epi16(channels, by);
        // x + x/256 + 128, shifted right by 8, rounds x/255. Example: 200 × 255 = 51000, then
        // 51000 + 199 + 128 = 51327, and 51327 >> 8 = 200.
        x = _mm_add_epi16(x, _mm_srli_epi16(x, 8));
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(x, 8);
    };
    const __m128i low = scale(_mm_unpacklo_epi8(d, zero), lowAlpha);
    const __m128i high = scale(_mm_unpackhi_epi8(d, zero), highAlpha);
    // For premultiplied pixels, a source channel is at most its alpha and the scaled target at
    // most 255 − alpha, so a byte-wise add needs no saturation.
    return _mm_add_epi8(s, _mm_packus_epi16(low, high));
}
#endif

// `count` premultiplied pixels of `source` over those of `target`, from pixel `i` on.
inline void overRowFrom(const QRgb *source, QRgb *target, int count, int i)
{
#ifdef __SSE2__
    // Groups of four run while four pixels remain; i then carries into the per-pixel loop for the
    // tail.
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(target + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + i), over4(s, d));
    }
#endif
    for (; i < count; ++i) {
        const QRgb pixel = source[i];
        // Opaque source pixels are copied and fully transparent ones leave the target unchanged,
        // so only partial alpha goes through over().
        if (qAlpha(pixel) == 255)
            target[i] = pixel;
        else if (qAlpha(pixel) != 0)
            target[i] = over(pixel, target[i]);
    }
}

// A rectangle of a digit's pixels (`source`, `sourceStride` pixels a line) over the target's
// pixels from (`left`, `top`), `width` × `height` of them.
void overRect(const QRgb *source, int sourceStride, uchar *bits, qsizetype stride, int left,
              int top, int width, int height)
{
    // The source advances one sprite row per target row; target rows are found through the byte
    // stride.
    for (int y = top; y < top + height; ++y, source += sourceStride)
        overRowFrom(source, reinterpret_cast<QRgb *>(bits + y * stride) + left, width, 0);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DUVUVED_HAS_AVX2_PATH 1
// The same with eight pixels at a time, on processors that have them: the same sums in lanes
// twice as wide, so the very same pixels.
__attribute__((target("avx2"))) void overRectAvx2(const QRgb *source, int sourceStride, uchar *bits,
                                                  qsizetype stride, int left, int top, int width,
                                                  int height)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i full = _mm256_set1_epi16(255);
    for (int y = top; y < top + height; ++y, source += sourceStride) {
        QRgb *target = reinterpret_cast<QRgb *>(bits + y * stride) + left;
        int i = 0;
        for (; i + 8 <= width; i += 8) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(source + i));
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(target + i));
            __m256i alpha = _mm256_srli_epi32(s, 24);
            alpha = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
            const __m256i lowAlpha = _mm256_sub_epi16(full, _mm256_unpacklo_epi32(alpha, alpha));
            const __m256i highAlpha = _mm256_sub_epi16(full, _mm256_unpackhi_epi32(alpha, alpha));
            __m256i low = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), lowAlpha);
            low = _mm256_add_epi16(low, _mm256_srli_epi16(low, 8));
            low = _mm256_srli_epi16(_mm256_add_epi16(low, half), 8);
            __m256i high = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), highAlpha);
            high = _mm256_add_epi16(high, _mm256_srli_epi16(high, 8));
            high = _mm256_srli_epi16(_mm256_add_epi16(high, half), 8);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(target + i),
                                _mm256_add_epi8(s, _mm256_packus_epi16(low, high)));
        }
        // Columns left over from groups of eight finish here, which with SSE2 can still take one
        // group of four.
        overRowFrom(source, target, width, i);
    }
}

// Asked once, at start-up: the processor's features are read first, as static initialisers
// may run before the runtime reads them itself.
const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

} // namespace

void CellNumberSprites::reset(double pixelSize)
{
    // Sizes are compared exactly. Any change discards every colour's sprites and the last-colour
    // pointer, since they were drawn at the old size.
    if (pixelSize == m_pixelSize)
        return;
    m_digits.clear();
    m_last = nullptr;
    m_pixelSize = pixelSize;
    // A 1 × 1 image of the same format as the sprite images gives metrics at the same resolution
    // the digits are drawn at.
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
    // Two pixels of padding on every side keep antialiased ink at the box edges inside the image.
    // top places the baseline ascent pixels below the padding.
    const int pad = 2;
    const int top = pad + int(std::ceil(m_ascent));
    for (int digit = 0; digit < 10; ++digit) {
        // Each image is wider than the advance by the pixel size plus padding on both sides,
        // leaving room for ink that reaches past the advance.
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
        // A digit with no ink keeps an empty sprite, and draw then only advances past it.
        if (!ink.isEmpty()) {
            sprite.size = ink.size();
            // Example: with pad 2 and top 14, ink starting at (3, 4) gives offset (1, −10), so the
            // ink begins 10 rows above the baseline.
            sprite.offset = ink.topLeft() - QPoint(pad, top);
            // The stride is rounded up to four, so ink 9 pixels wide gets stride 12.
            sprite.stride = (ink.width() + 3) / 4 * 4;
            // Zero-filling makes the padding columns transparent.
            sprite.pixels.assign(std::size_t(sprite.stride) * ink.height(), 0u);
            for (int y = ink.top(); y <= ink.bottom(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
                std::copy(line + ink.left(), line + ink.left() + ink.width(),
                          sprite.pixels.begin() + std::size_t(y - ink.top()) * sprite.stride);
            }
        }
    }
    m_last = nullptr; // the table may have moved
    // The returned reference stays valid only until the table changes again, so draw stores it
    // immediately after this call.
    return *m_digits.insert(color, digits);
}

void CellNumberSprites::draw(uchar *bits, qsizetype stride, const QRect &clip, QPointF baseline,
                             QStringView digits, QRgb color)
{
    // Reusing the last colour's table avoids a hash lookup for each number.
    if (!m_last || m_lastColor != color) {
        const Digits &found = digitsFor(color);
        m_last = &found;
        m_lastColor = color;
    }
    const Digits &sprites = *m_last;
    // The baseline row is rounded once, while x is rounded per digit, so digits sit on whole
    // pixels while fractional advances accumulate.
    const int baselineY = int(std::lround(baseline.y()));
    double x = baseline.x();
    for (const QChar c : digits) {
        const std::optional<std::size_t> digit = digitOf(c);
        if (!digit)
            continue;
        const Digit &sprite = sprites[*digit];
        // The pen advances before the empty check, so a digit without ink still takes its space.
        x += m_advance[*digit];
        if (sprite.pixels.empty())
            continue;
        const QPoint at =
            QPoint(int(std::lround(x - m_advance[*digit])), baselineY) + sprite.offset;
        // A transparent pixel leaves its target as it is, so the padding may be written
        // wherever it lies inside the clip.
        const int left = std::max(at.x(), clip.left());
        // QRect's right() and bottom() are inclusive, hence the +1. A clip of width 100 at x 0
        // ends before 100.
        const int right = std::min(at.x() + sprite.stride, clip.right() + 1);
        const int top = std::max(at.y(), clip.top());
        const int bottom = std::min(at.y() + sprite.size.height(), clip.bottom() + 1);
        if (left >= right || top >= bottom)
            continue;
        // The source starts at the clipped row and column inside the sprite. Example: with at.x =
        // −3 and clip left 0, the first three columns are skipped.
        const QRgb *source =
            sprite.pixels.data() + std::size_t(top - at.y()) * sprite.stride + (left - at.x());
#ifdef DUVUVED_HAS_AVX2_PATH
        // The processor check is a start-up constant, so each digit pays only a branch.
        if (kHasAvx2) {
            overRectAvx2(source, sprite.stride, bits, stride, left, top, right - left,
                         bottom - top);
            continue;
        }
#endif
        overRect(source, sprite.stride, bits, stride, left, top, right - left, bottom - top);
    }
}

} // namespace duvuved
