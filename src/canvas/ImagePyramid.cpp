#include "ImagePyramid.h"

#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace duvuved {

namespace {

// Below this longer side a further halving gains nothing.
constexpr int kSmallestSide = 64;
// Pixels of at least this size are let go on a worker thread.
constexpr qint64 kReleaseOffThreadBytes = qint64(8) << 20;

// The byte-wise average of two pixels, rounding up, as the SSE2 average instruction does.
inline std::uint32_t average(std::uint32_t a, std::uint32_t b)
{
    return (a | b) - (((a ^ b) & 0xFEFEFEFEu) >> 1);
}

// One row of the halved image from two rows of `width` pixels (the same row twice at an
// odd bottom edge).
void halveRow(const std::uint32_t *r0, const std::uint32_t *r1, int width, std::uint32_t *d)
{
    const int pairs = width / 2;
    int ox = 0;
#ifdef __SSE2__
    // Four output pixels at a time: rows averaged, then neighbouring columns.
    for (; ox + 4 <= pairs; ox += 4) {
        const auto *a = reinterpret_cast<const __m128i *>(r0 + 2 * ox);
        const auto *b = reinterpret_cast<const __m128i *>(r1 + 2 * ox);
        const __m128i v0 = _mm_avg_epu8(_mm_loadu_si128(a), _mm_loadu_si128(b));
        const __m128i v1 = _mm_avg_epu8(_mm_loadu_si128(a + 1), _mm_loadu_si128(b + 1));
        const __m128 f0 = _mm_castsi128_ps(v0);
        const __m128 f1 = _mm_castsi128_ps(v1);
        const __m128i even = _mm_castps_si128(_mm_shuffle_ps(f0, f1, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i odd = _mm_castps_si128(_mm_shuffle_ps(f0, f1, _MM_SHUFFLE(3, 1, 3, 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(d + ox), _mm_avg_epu8(even, odd));
    }
#endif
    for (; ox < pairs; ++ox)
        d[ox] = average(average(r0[2 * ox], r1[2 * ox]), average(r0[2 * ox + 1], r1[2 * ox + 1]));
    if (width % 2)
        d[pairs] = average(r0[width - 1], r1[width - 1]);
}

QSize halvedSize(QSize size)
{
    return QSize((size.width() + 1) / 2, (size.height() + 1) / 2);
}

} // namespace

ImagePyramid::ImagePyramid(QImage full)
{
    if (full.format() != QImage::Format_RGB32 &&
        full.format() != QImage::Format_ARGB32_Premultiplied)
        full = full.convertToFormat(full.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
    QSize size = full.size();
    m_sizes.push_back(size);
    while (std::max(size.width(), size.height()) / 2 >= kSmallestSide) {
        size = halvedSize(size);
        m_sizes.push_back(size);
    }
    m_levels.resize(m_sizes.size());
    m_levels[0] = std::move(full);
}

ImagePyramid::~ImagePyramid()
{
    if (m_levels.empty() || m_levels.front().sizeInBytes() < kReleaseOffThreadBytes)
        return;
    // The last copy of the pixels goes with the job; a copy held elsewhere keeps them alive.
    QThreadPool::globalInstance()->start(
        [levels = std::move(m_levels)]() mutable { levels.clear(); });
}

int ImagePyramid::levelIndexFor(double scale) const
{
    if (!(scale < 1.0) || full().isNull())
        return 0;
    // The largest k with 2^-k >= scale (a hair of tolerance so 0.25 picks the quarter copy).
    const double k = std::floor(std::log2(1.0 / scale) + 1e-9);
    return int(std::min<double>(k, maxLevel()));
}

const QImage &ImagePyramid::levelFor(double scale) const
{
    return level(levelIndexFor(scale));
}

QSize ImagePyramid::levelSize(int k) const
{
    return m_sizes[std::size_t(std::clamp(k, 0, maxLevel()))];
}

bool ImagePyramid::hasLevel(int k) const
{
    return k >= 0 && k <= maxLevel() && !m_levels[std::size_t(k)].isNull();
}

bool ImagePyramid::keepsLevel(int k) const
{
    if (k == 0)
        return true;
    if (k < 0 || k > maxLevel())
        return false;
    const QSize size = m_sizes[std::size_t(k)];
    return 4 * qint64(size.width()) * size.height() <= kKeptLevelBytes;
}

int ImagePyramid::nearestReadyCoarser(int k) const
{
    for (int i = std::max(k, 0); i <= maxLevel(); ++i)
        if (hasLevel(i))
            return i;
    return -1;
}

int ImagePyramid::nearestReadyFiner(int k) const
{
    for (int i = std::min(k, maxLevel()); i >= 0; --i)
        if (hasLevel(i))
            return i;
    return -1;
}

const QImage &ImagePyramid::level(int k) const
{
    k = std::clamp(k, 0, maxLevel());
    if (hasLevel(k))
        return m_levels[std::size_t(k)];
    const int from = std::max(nearestReadyFiner(k), 0);
    if (!keepsLevel(k))
        return m_levels[std::size_t(from)];
    m_levels[std::size_t(k)] = reduce(m_levels[std::size_t(from)], k - from);
    // Out of memory: draw from the nearest copy there is.
    if (m_levels[std::size_t(k)].isNull())
        return m_levels[std::size_t(from)];
    return m_levels[std::size_t(k)];
}

void ImagePyramid::prepareAllLevels() const
{
    for (const int k : keptLevelsToMake())
        level(k);
}

std::vector<int> ImagePyramid::keptLevelsToMake() const
{
    std::vector<int> levels;
    for (int k = 1; k <= maxLevel(); ++k)
        if (keepsLevel(k) && !hasLevel(k))
            levels.push_back(k);
    return levels;
}

std::vector<QImage> ImagePyramid::makeLevels(const QImage &source, int fromLevel,
                                             const std::vector<int> &levels)
{
    std::vector<QImage> made;
    QImage previous = source;
    int previousLevel = fromLevel;
    for (const int k : levels) {
        previous = reduce(previous, k - previousLevel);
        previousLevel = k;
        made.push_back(previous);
        if (previous.isNull())
            break;
    }
    return made;
}

void ImagePyramid::adopt(int k, QImage copy) const
{
    if (k <= 0 || k > maxLevel() || hasLevel(k) || copy.size() != m_sizes[std::size_t(k)])
        return;
    m_levels[std::size_t(k)] = std::move(copy);
}

QImage ImagePyramid::halve(const QImage &source)
{
    return reduce(source, 1);
}

QImage ImagePyramid::reduce(const QImage &source, int steps)
{
    if (source.isNull() || steps <= 0)
        return source;
    if (source.format() != QImage::Format_RGB32 &&
        source.format() != QImage::Format_ARGB32_Premultiplied)
        return reduce(source.convertToFormat(QImage::Format_ARGB32_Premultiplied), steps);

    // The sizes of every stage, and one row buffer per in-between stage for each of the two
    // rows it contributes.
    std::vector<QSize> sizes{source.size()};
    for (int i = 0; i < steps; ++i)
        sizes.push_back(halvedSize(sizes.back()));
    QImage out(sizes.back(), source.format());
    if (out.isNull())
        return out;
    std::vector<std::vector<std::uint32_t>> rows(std::size_t(2 * steps));
    for (int stage = 1; stage < steps; ++stage)
        for (int i = 0; i < 2; ++i)
            rows[std::size_t(2 * stage + i)].resize(std::size_t(sizes[std::size_t(stage)].width()));

    // Row `r` of stage `stage` (0 = the source), computed into slot `slot` of that stage.
    std::function<const std::uint32_t *(int, int, int)> row =
        [&](int stage, int r, int slot) -> const std::uint32_t * {
        if (stage == 0)
            return reinterpret_cast<const std::uint32_t *>(source.constScanLine(r));
        const int below = sizes[std::size_t(stage - 1)].height();
        const std::uint32_t *r0 = row(stage - 1, 2 * r, 0);
        const std::uint32_t *r1 = row(stage - 1, std::min(2 * r + 1, below - 1), 1);
        std::uint32_t *dest = rows[std::size_t(2 * stage + slot)].data();
        halveRow(r0, r1, sizes[std::size_t(stage - 1)].width(), dest);
        return dest;
    };

    const int beforeLast = steps - 1;
    for (int oy = 0; oy < out.height(); ++oy) {
        const int below = sizes[std::size_t(beforeLast)].height();
        const std::uint32_t *r0 = row(beforeLast, 2 * oy, 0);
        const std::uint32_t *r1 = row(beforeLast, std::min(2 * oy + 1, below - 1), 1);
        halveRow(r0, r1, sizes[std::size_t(beforeLast)].width(),
                 reinterpret_cast<std::uint32_t *>(out.scanLine(oy)));
    }
    return out;
}

} // namespace duvuved
