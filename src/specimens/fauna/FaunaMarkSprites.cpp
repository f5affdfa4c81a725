/*
 * Pre-renders disc, number and label images at one device pixel ratio and caches them in hashes
 * keyed by colour and hover, by colour and digits, and by text. reset must run with the current
 * ratio before any sprite is requested, since every size scales with m_ratio. Each Sprite is an
 * image plus the offset of its top-left from the pixel it is centred on. The number's shadow comes
 * from text drawn into an 8-bit coverage image, blurred, then tinted and premultiplied.
 */
#include "FaunaMarkSprites.h"

#include "FaunaMarkGeometry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace duvuved {

namespace {

// Converts a pixel size to points as pixels × 72 / dpi. For example, 10 px at 96 dpi gives 7.5 pt.
// It falls back to 96 dpi when the device reports none, and never goes below half a pixel.
QFont boldArial(double pixels, const QPaintDevice &device)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    font.setPointSizeF(std::max(pixels, 0.5) * 72.0 / dpi);
    return font;
}

// A Gaussian blur of an 8-bit coverage image, one pass across and one down.
void blur(QImage &alpha, double sigma)
{
    // A sigma of 0.05 or less, or NaN, leaves the image as it is. With sigma 1 the radius is 3,
    // giving a 7-tap kernel.
    if (!(sigma > 0.05))
        return;
    const int radius = int(std::ceil(3 * sigma));
    std::vector<double> kernel(std::size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[std::size_t(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
    // The weights are normalised to sum to 1, so a uniform area keeps its value. Taps outside the
    // image are skipped without renormalising, so values near the border lose weight.
    for (double &weight : kernel)
        weight /= sum;
    const int width = alpha.width();
    const int height = alpha.height();
    // The horizontal result is kept in doubles, so it is not rounded before the vertical pass.
    std::vector<double> pass(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar *line = alpha.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            double value = 0;
            for (int i = -radius; i <= radius; ++i) {
                const int at = x + i;
                if (at >= 0 && at < width)
                    value += kernel[std::size_t(i + radius)] * line[at];
            }
            pass[std::size_t(y) * std::size_t(width) + std::size_t(x)] = value;
        }
    }
    for (int y = 0; y < height; ++y) {
        uchar *line = alpha.scanLine(y);
        for (int x = 0; x < width; ++x) {
            double value = 0;
            for (int i = -radius; i <= radius; ++i) {
                const int at = y + i;
                if (at >= 0 && at < height)
                    value += kernel[std::size_t(i + radius)] *
                             pass[std::size_t(at) * std::size_t(width) + std::size_t(x)];
            }
            // Only here are values rounded and clamped back into 0–255.
            line[x] = uchar(std::clamp(int(std::lround(value)), 0, 255));
        }
    }
}

// A whole, even number of pixels at least `size` across, so the centre falls on a pixel corner
// the sprite's offset names exactly.
int evenCeil(double size)
{
    // Rounds up, then adds one if odd. For example, 16.2 → 17 → 18, while 16 stays 16.
    const int whole = int(std::ceil(size));
    return whole + (whole % 2);
}

} // namespace

void FaunaMarkSprites::reset(double pixelRatio)
{
    // An exact match keeps every sprite. m_ratio starts at 0, so the first positive ratio always
    // clears.
    if (pixelRatio == m_ratio)
        return;
    m_ratio = pixelRatio;
    m_discs.clear();
    m_numbers.clear();
    m_labels.clear();
    // The counter restarts with the caches, so it counts sprites made for this ratio only.
    m_made = 0;
}

const FaunaMarkSprites::Sprite &FaunaMarkSprites::disc(QRgb fill, bool hovered)
{
    // The 32-bit ARGB value is shifted left one bit and the hover flag takes the low bit. The
    // 64-bit key loses no colour bits.
    const quint64 key = (quint64(fill) << 1) | (hovered ? 1 : 0);
    auto it = m_discs.find(key);
    if (it == m_discs.end())
        it = m_discs.insert(key, makeDisc(fill, hovered));
    return *it;
}

const FaunaMarkSprites::Sprite &FaunaMarkSprites::number(const QString &digits, QRgb color)
{
    // For example, colour ff000000 and digits "12" give the key "ff000000:12".
    const QString key = QString::number(color, 16) + QLatin1Char(':') + digits;
    auto it = m_numbers.find(key);
    if (it == m_numbers.end())
        it = m_numbers.insert(key, makeNumber(digits, color));
    return *it;
}

const FaunaMarkSprites::Sprite &FaunaMarkSprites::label(const QString &text)
{
    auto it = m_labels.find(text);
    if (it == m_labels.end()) {
        // The pointer goes from marker to marker: a few labels serve, and none piles up.
        if (m_labels.size() >= 8)
            m_labels.clear();
        it = m_labels.insert(text, makeLabel(text));
    }
    return *it;
}

FaunaMarkSprites::Sprite FaunaMarkSprites::makeLabel(const QString &text)
{
    const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QFont font(QStringLiteral("Arial"));
    const int dpi = probe.logicalDpiY() > 0 ? probe.logicalDpiY() : 96;
    // Unlike the number, this font is not bold. The size follows the same pixels-to-points rule as
    // boldArial.
    font.setPointSizeF(std::max(FaunaMarkGeometry::kLabelFontSize * m_ratio, 0.5) * 72.0 / dpi);
    const QFontMetricsF metrics(font, &probe);
    // The outline reaches half its width beyond the glyphs.
    const double reach = FaunaMarkGeometry::kLabelOutline / 2 * m_ratio;
    // At ratio 1 the reach is 1.5 and the pad is 4 pixels on every side.
    const int pad = int(std::ceil(reach)) + 2;
    const int width = int(std::ceil(metrics.horizontalAdvance(text))) + 2 * pad;
    const int height = int(std::ceil(metrics.ascent() + metrics.descent())) + 2 * pad;
    // The bottom of the text on the anchor pixel: the baseline is the descent above it.
    const QPointF baseline(pad, pad + metrics.ascent());
    Sprite sprite{QImage(width, height, QImage::Format_ARGB32_Premultiplied),
                  QPoint(-pad, -(height - pad))};
    sprite.image.fill(Qt::transparent);
    QPainter painter(&sprite.image);
    painter.setFont(font);
    // The outline as the text drawn in white all round it, which costs a fraction of stroking
    // the glyphs' outlines.
    painter.setPen(Qt::white);
    // The outline uses 8 stamps at 45° apart. Beyond a reach of 2, which means a ratio above 4/3,
    // it uses 12 so gaps between stamps stay closed.
    const int steps = reach > 2 ? 12 : 8;
    for (int i = 0; i < steps; ++i) {
        const double angle = 2 * std::numbers::pi * i / steps;
        painter.drawText(baseline + QPointF(reach * std::cos(angle), reach * std::sin(angle)),
                         text);
    }
    // The black text is drawn last so it sits over the white stamps.
    painter.setPen(Qt::black);
    painter.drawText(baseline, text);
    ++m_made;
    return sprite;
}

FaunaMarkSprites::Sprite FaunaMarkSprites::makeDisc(QRgb fill, bool hovered)
{
    const double radius = FaunaMarkGeometry::kMarkerRadius * m_ratio;
    const double width = FaunaMarkGeometry::kOutlineWidth * m_ratio;
    // The extra pixel leaves room for antialiasing. At ratio 1 the size is evenCeil(2 × (8 + 1 +
    // 1)) = 20, offset (−10, −10); at ratio 2 it is 38.
    const int size = evenCeil(2 * (radius + width / 2 + 1));
    Sprite sprite{QImage(size, size, QImage::Format_ARGB32_Premultiplied),
                  QPoint(-size / 2, -size / 2)};
    sprite.image.fill(Qt::transparent);
    QPainter painter(&sprite.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(fill));
    painter.setPen(QPen(hovered ? Qt::white : Qt::black, width));
    painter.drawEllipse(QPointF(size / 2.0, size / 2.0), radius, radius);
    ++m_made;
    return sprite;
}

FaunaMarkSprites::Sprite FaunaMarkSprites::makeNumber(const QString &digits, QRgb color)
{
    const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFont font = boldArial(FaunaMarkGeometry::kNumberFontSize * m_ratio, probe);
    const QFontMetricsF metrics(font, &probe);
    const double textWidth = metrics.horizontalAdvance(digits);
    const double ascent = metrics.ascent();
    const double descent = metrics.descent();
    // The shadow: the opposite colour, moved right and down and blurred (a blur of 2 is a
    // Gaussian of deviation 1).
    const double shift = FaunaMarkGeometry::kShadowOffset * m_ratio;
    const double sigma = FaunaMarkGeometry::kShadowBlur / 2 * m_ratio;
    // At ratio 1 the shift is 1 and sigma is 1, so the pad is 1 + 3 + 2 = 6 pixels, enough for the
    // blur to fade before the edge.
    const double pad = shift + std::ceil(3 * sigma) + 2;
    const int width = evenCeil(textWidth + 2 * pad);
    const int height = evenCeil(ascent + descent + 2 * pad);
    const QPointF centre(width / 2.0, height / 2.0);
    // Centred across, and on the middle of the em box up and down.
    const QPointF baseline(centre.x() - textWidth / 2, centre.y() + (ascent - descent) / 2);

    // Only alpha is kept, so the pen colour here matters only for its opacity.
    QImage coverage(width, height, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(baseline + QPointF(shift, shift), digits);
    }
    blur(coverage, sigma);
    const QColor text = QColor::fromRgba(color);
    // Light text (grey above 127) gets a black shadow, and dark text gets a white one.
    const QColor shadow = qGray(color) > 127 ? QColor(Qt::black) : QColor(Qt::white);

    Sprite sprite{QImage(width, height, QImage::Format_ARGB32_Premultiplied),
                  QPoint(-width / 2, -height / 2)};
    // Every pixel is written from the blurred coverage used as alpha, so the sprite image needs no
    // fill first.
    for (int y = 0; y < height; ++y) {
        const uchar *from = coverage.constScanLine(y);
        auto *to = reinterpret_cast<QRgb *>(sprite.image.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = qPremultiply(qRgba(shadow.red(), shadow.green(), shadow.blue(), from[x]));
    }
    QPainter painter(&sprite.image);
    painter.setFont(font);
    painter.setPen(text);
    // The text is drawn unshifted over its shifted shadow.
    painter.drawText(baseline, digits);
    ++m_made;
    return sprite;
}

} // namespace duvuved
