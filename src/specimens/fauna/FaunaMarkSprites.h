#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QtGui/qrgb.h>

namespace duvuved {

// The discs and numbers of the fauna markers, each drawn once per device pixel ratio and then
// copied wherever it shows: a thousand markers share a few discs (one per group colour and
// outline) and one number each, so a frame copies small images instead of laying out text and
// blurring shadows again. Markers keep their size on the screen, so a zoom or a pan keeps the
// sprites. Sizes are in device pixels; each sprite is centred on a whole pixel.
class FaunaMarkSprites
{
public:
    struct Sprite
    {
        QImage image;  // premultiplied
        QPoint offset; // of the image's top-left pixel from the centre pixel
    };

    // Sizes for `pixelRatio` device pixels per logical screen pixel; every sprite made for
    // another ratio is dropped.
    void reset(double pixelRatio);
    double pixelRatio() const { return m_ratio; }

    // A disc of the marker radius filled with `fill`, outlined black, or white when hovered.
    const Sprite &disc(QRgb fill, bool hovered);
    // `digits` in bold Arial of the number size in `color`, over its shadow in the opposite
    // colour, blurred and moved right and down.
    const Sprite &number(const QString &digits, QRgb color);

    // `text` in Arial of the label size, black on a white outline, its bottom
    // left corner at the centre pixel. The last few labels made are kept.
    const Sprite &label(const QString &text);

    // How many sprites were drawn since the last reset (for tests and benchmarks).
    int made() const { return m_made; }

private:
    Sprite makeDisc(QRgb fill, bool hovered);
    Sprite makeNumber(const QString &digits, QRgb color);
    Sprite makeLabel(const QString &text);

    double m_ratio = 0;
    QHash<quint64, Sprite> m_discs;
    QHash<QString, Sprite> m_numbers; // keyed by colour and digits
    QHash<QString, Sprite> m_labels;  // keyed by text
    int m_made = 0;
};

} // namespace duvuved
