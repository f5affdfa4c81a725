#pragma once

#include <QImage>

#include <vector>

namespace duvuved {

// A decoded photograph with reduced copies of it, each half the size of the one before.
// Drawing a 50-megapixel photo small samples a reduced copy instead of the full pixels, so
// a view change costs in proportion to what is shown, not to the photo. Reduced copies are
// made on first use and kept; the whole set costs at most a third more than the photo.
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
    int maxLevel() const { return m_maxLevel; }

    // Averages each factor × factor block of `source` (factor 2, 4, 8 or 16) into one pixel;
    // blocks cut by the right and bottom edges average the pixels they have.
    static QImage reduce(const QImage &source, int factor);

private:
    mutable std::vector<QImage> m_levels; // [k] = reduced by 2^k; null until first used
    int m_maxLevel = 0;
};

} // namespace duvuved
