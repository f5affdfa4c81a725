#include "ImagePyramid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace duvuved {

namespace {

// Below this longer side a further halving gains nothing.
constexpr int kSmallestSide = 64;

} // namespace

ImagePyramid::ImagePyramid(QImage full)
{
    if (full.format() != QImage::Format_RGB32 &&
        full.format() != QImage::Format_ARGB32_Premultiplied)
        full = full.convertToFormat(full.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
    int side = std::max(full.width(), full.height());
    while (side / 2 >= kSmallestSide) {
        side = (side + 1) / 2;
        ++m_maxLevel;
    }
    m_levels.resize(std::size_t(m_maxLevel) + 1);
    m_levels[0] = std::move(full);
}

const QImage &ImagePyramid::levelFor(double scale) const
{
    if (!(scale < 1.0) || full().isNull())
        return full();
    // The largest k with 2^-k >= scale (a hair of tolerance so 0.25 picks the quarter copy).
    const int k = int(std::floor(std::log2(1.0 / scale) + 1e-9));
    return level(k);
}

const QImage &ImagePyramid::level(int k) const
{
    k = std::clamp(k, 0, m_maxLevel);
    if (!m_levels[std::size_t(k)].isNull() || k == 0)
        return m_levels[std::size_t(k)];
    // Start from the nearest copy already made; one pass reduces by at most 16.
    int from = k - 1;
    while (from > 0 && m_levels[std::size_t(from)].isNull())
        --from;
    while (from < k) {
        const int step = std::min(k - from, 4);
        m_levels[std::size_t(from + step)] = reduce(m_levels[std::size_t(from)], 1 << step);
        from += step;
    }
    return m_levels[std::size_t(k)];
}

QImage ImagePyramid::reduce(const QImage &source, int factor)
{
    if (source.isNull() || factor < 2 || factor > 16 || (factor & (factor - 1)) != 0)
        return source;
    const int w = source.width();
    const int h = source.height();
    const int ow = (w + factor - 1) / factor;
    const int oh = (h + factor - 1) / factor;
    QImage out(ow, oh, source.format());
    if (out.isNull())
        return out;
    out.setDevicePixelRatio(source.devicePixelRatio());

    // Channels are summed two at a time in 16-bit lanes (0x00RR00BB and 0x00AA00GG); a block
    // of 16 × 16 pixels of 255 still fits a lane.
    constexpr std::uint32_t kLanes = 0x00FF00FF;
    std::vector<std::uint32_t> rb(std::size_t(ow), 0);
    std::vector<std::uint32_t> ag(std::size_t(ow), 0);
    const int fullBlocks = w / factor;
    int shift = 0;
    while ((1 << shift) < factor)
        ++shift;

    for (int oy = 0; oy < oh; ++oy) {
        std::fill(rb.begin(), rb.end(), 0);
        std::fill(ag.begin(), ag.end(), 0);
        const int y0 = oy * factor;
        const int rows = std::min(factor, h - y0);
        for (int r = 0; r < rows; ++r) {
            const auto *line =
                reinterpret_cast<const std::uint32_t *>(source.constScanLine(y0 + r));
            for (int ox = 0; ox < fullBlocks; ++ox) {
                const std::uint32_t *p = line + std::size_t(ox) * std::size_t(factor);
                std::uint32_t sumRb = 0;
                std::uint32_t sumAg = 0;
                for (int i = 0; i < factor; ++i) {
                    sumRb += p[i] & kLanes;
                    sumAg += (p[i] >> 8) & kLanes;
                }
                rb[std::size_t(ox)] += sumRb;
                ag[std::size_t(ox)] += sumAg;
            }
            if (fullBlocks < ow) {
                for (int x = fullBlocks * factor; x < w; ++x) {
                    rb[std::size_t(fullBlocks)] += line[x] & kLanes;
                    ag[std::size_t(fullBlocks)] += (line[x] >> 8) & kLanes;
                }
            }
        }
        auto *dst = reinterpret_cast<std::uint32_t *>(out.scanLine(oy));
        for (int ox = 0; ox < ow; ++ox) {
            const int cols = ox < fullBlocks ? factor : w - fullBlocks * factor;
            const int count = rows * cols;
            std::uint32_t r, a;
            if (count == factor * factor) {
                const int s = 2 * shift;
                const std::uint32_t half = (1u << (s - 1)) * 0x00010001u;
                r = ((rb[std::size_t(ox)] + half) >> s) & kLanes;
                a = ((ag[std::size_t(ox)] + half) >> s) & kLanes;
            } else {
                // A block cut by an edge: divide each lane on its own.
                const auto lane = [count](std::uint32_t packed, int at) {
                    const std::uint32_t sum = (packed >> at) & 0xFFFFu;
                    return ((sum + std::uint32_t(count) / 2) / std::uint32_t(count)) << at;
                };
                r = lane(rb[std::size_t(ox)], 0) | lane(rb[std::size_t(ox)], 16);
                a = lane(ag[std::size_t(ox)], 0) | lane(ag[std::size_t(ox)], 16);
            }
            dst[ox] = r | (a << 8);
        }
    }
    return out;
}

} // namespace duvuved
