#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QStringView>
#include <QtGui/qrgb.h>

#include <array>
#include <cmath>
#include <vector>

namespace duvuved {

// Writes cell numbers from digits drawn once per size and colour and copied straight into the
// target's pixels: a dense grid shows thousands of numbers, and laying out text for each of
// them costs far more than copying a few small images. Digits sit on whole device pixels.
class CellNumberSprites
{
public:
    // Arial digits of `pixelSize` device pixels; the digits drawn so far stay when the size
    // does not change.
    void reset(double pixelSize);

    // In device pixels.
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }
    double width(QStringView digits) const;
    // How many whole pixels below the baseline's pixel row a digit's ink may reach, at most.
    int inkBelow() const { return int(std::ceil(m_descent)) + 2; }

    // Writes `digits` into premultiplied ARGB pixels (`bits`, `stride` bytes a line) with its
    // baseline starting at `baseline`, touching no pixel outside `clip`.
    void draw(uchar *bits, qsizetype stride, const QRect &clip, QPointF baseline,
              QStringView digits, QRgb color);

private:
    struct Digit
    {
        // The digit's ink only, premultiplied, row after row; each row is padded with
        // transparent pixels to `stride`, a multiple of four, so a digit well inside the
        // target is blended four or eight pixels at a time with nothing left over.
        std::vector<QRgb> pixels;
        QSize size;
        int stride = 0;
        QPoint offset; // of the ink's top-left corner from the pen position on the baseline
    };
    using Digits = std::array<Digit, 10>;
    const Digits &digitsFor(QRgb color);

    double m_pixelSize = 0;
    std::array<double, 10> m_advance{};
    double m_ascent = 0;
    double m_descent = 0;
    QHash<QRgb, Digits> m_digits;
    // The digits of the colour last drawn: neighbouring numbers mostly share a colour.
    QRgb m_lastColor = 0;
    const Digits *m_last = nullptr;
};

} // namespace duvuved
