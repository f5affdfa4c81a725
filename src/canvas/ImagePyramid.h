#pragma once

#include <QImage>

#include <vector>

namespace duvuved {

// A decoded photograph with reduced copies of it, each half the size of the one before.
// Drawing a 50-megapixel photo small samples a reduced copy instead of the full pixels, so
// a view change costs in proportion to what is shown, not to the photo. A copy is made when
// first asked for (the first frame asks only for the one it shows); prepareAllLevels makes
// the rest, which the image holder does right after the first frame, so no later frame waits.
// The copies cost a third more than the photo.
class ImagePyramid
{
public:
    // `full` should be Format_RGB32 or Format_ARGB32_Premultiplied; anything else is converted.
    explicit ImagePyramid(QImage full);

    const QImage &full() const { return m_levels.front(); }
    QSize size() const { return full().size(); }

    // The smallest copy that still has at least `scale` of the photo's resolution (drawn
    // pixels per photo pixel); the full photo for a scale of 1 or more.
    const QImage &levelFor(double scale) const;
    // The copy reduced by 2^level on each side (sides rounded up); clamped to the last level.
    const QImage &level(int level) const;
    int maxLevel() const { return int(m_levels.size()) - 1; }
    bool hasLevel(int level) const;
    void prepareAllLevels() const;

    // Averages each 2 × 2 block of `source` into one pixel; blocks cut by the right and
    // bottom edges average the pixels they have.
    static QImage halve(const QImage &source);
    // `steps` halvings in one pass over `source`, without keeping the copies in between;
    // the result is the same as halving `steps` times.
    static QImage reduce(const QImage &source, int steps);

private:
    mutable std::vector<QImage> m_levels; // [k] = reduced by 2^k; null until made
};

} // namespace duvuved
