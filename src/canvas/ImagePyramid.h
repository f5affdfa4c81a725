#pragma once

#include <QImage>

#include <vector>

namespace duvuved {

// A decoded photograph with reduced copies of it, each half the size of the one before.
// Drawing a 50-megapixel photo small samples a reduced copy instead of the full pixels, so
// a view change costs in proportion to what is shown, not to the photo.
//
// Only copies of at most kKeptLevelBytes are kept (with a 24-megapixel photo, the quarter and
// smaller; with a 96-megapixel one, the eighth and smaller): they cost little beside the photo. A
// larger copy is never held whole; the part of it a view shows is made when needed (see
// PhotoFrames). The kept copies are made when first asked for, or ahead of time off the
// interface thread (keptLevelsToMake, makeLevels, adopt).
//
// The copies are read and added on the interface thread only; another thread works on
// QImage copies it was handed, which share the pixels.
class ImagePyramid
{
public:
    static constexpr qint64 kKeptLevelBytes = qint64(16) << 20;

    // `full` should be Format_RGB32 or Format_ARGB32_Premultiplied; anything else is converted.
    explicit ImagePyramid(QImage full);
    // A large photo's pixels are let go on a worker thread: handing tens of megabytes back to
    // the system takes the interface 30 ms (hundreds for a 96-megapixel photo).
    ~ImagePyramid();
    ImagePyramid(const ImagePyramid &) = delete;
    ImagePyramid &operator=(const ImagePyramid &) = delete;

    const QImage &full() const { return m_levels.front(); }
    QSize size() const { return full().size(); }

    // The level of the smallest copy that still has at least `scale` of the photo's resolution
    // (drawn pixels per photo pixel); 0, the full photo, for a scale of 1 or more.
    int levelIndexFor(double scale) const;
    // That copy, made now if it is kept and not made yet; the nearest finer copy there is when
    // it is not kept.
    const QImage &levelFor(double scale) const;
    // The copy reduced by 2^level on each side (sides rounded up), clamped to the last level;
    // made now if it is kept, else the nearest finer copy there is.
    const QImage &level(int level) const;
    int maxLevel() const { return int(m_sizes.size()) - 1; }
    QSize levelSize(int level) const;
    bool hasLevel(int level) const;
    bool keepsLevel(int level) const;
    // The nearest level at or above (coarser) or at or below (finer) `level` whose copy is made;
    // -1 when there is none.
    int nearestReadyCoarser(int level) const;
    int nearestReadyFiner(int level) const;
    // Makes every kept copy now.
    void prepareAllLevels() const;

    // The kept copies not made yet, finest first.
    std::vector<int> keptLevelsToMake() const;
    // Copies of `levels` (ascending, each above `fromLevel`) made from `source`, the copy of
    // `fromLevel`: safe to run on any thread.
    static std::vector<QImage> makeLevels(const QImage &source, int fromLevel,
                                          const std::vector<int> &levels);
    // Takes a copy made elsewhere; ignored when the level is made already or the size differs.
    void adopt(int level, QImage copy) const;

    // Averages each 2 × 2 block of `source` into one pixel; blocks cut by the right and
    // bottom edges average the pixels they have.
    static QImage halve(const QImage &source);
    // `steps` halvings in one pass over `source`, without keeping the copies in between;
    // the result is the same as halving `steps` times.
    static QImage reduce(const QImage &source, int steps);

private:
    std::vector<QSize> m_sizes;           // [k] = the size reduced by 2^k
    mutable std::vector<QImage> m_levels; // [k] = reduced by 2^k; null until made
};

} // namespace duvuved
