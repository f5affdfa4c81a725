/*
 * Derives text and fill colours from category colour strings. relativeLuminance and contrastRatio
 * apply the WCAG formulas to 0..255 channels. contrastTextColor reads a colour, optionally blends
 * it over an opaque background, and picks whichever of black or white contrasts more.
 * previewFillColor makes a colour more opaque for preview.
 */
#include "CellColors.h"

#include "CategoryColors.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace duvuved {

double relativeLuminance(double r, double g, double b)
{
    const auto linear = [](double channel) {
        const double c = channel / 255.0;
        // Each channel is linearised from sRGB: a straight segment for dark values and a 2.4 power
        // curve above it.
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights sum to 1, so white gives 1.0 and black 0.
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrastRatio(double luminance, double otherLuminance)
{
    const auto [darker, lighter] = std::minmax(luminance, otherLuminance);
    // The 0.05 offset keeps the ratio finite for black: white on black gives 1.05 / 0.05 = 21.
    return (lighter + 0.05) / (darker + 0.05);
}

QString contrastTextColor(const QString &color, const std::optional<QColor> &background)
{
    // rgb(...) and rgba(...) are read from their first three integers, as the files write
    // them; other forms as the painter reads them.
    static const QRegularExpression channels(QStringLiteral(R"(rgba?\((\d+),\s*(\d+),\s*(\d+))"));
    const QRegularExpressionMatch match = channels.match(color);
    const QColor read = categoryQColor(color);
    std::array<double, 3> rgb{};
    // The regex is tried first so that the files' rgb form is read directly. Values above 255 are
    // capped, so "rgb(300, 0, 0)" reads as red 255.
    if (match.hasMatch()) {
        // Digits only, so any length reads as a finite number.
        for (int i = 0; i < 3; ++i)
            rgb[i] = std::min(match.captured(i + 1).toDouble(), 255.0);
    } else if (read.isValid()) {
        rgb = {double(read.red()), double(read.green()), double(read.blue())};
    } else {
        return QStringLiteral("black");
    }
    if (background) {
        // Alpha comes from the parsed colour; when only the regex matched, the colour counts as
        // opaque. Example: red 0 at alpha 0.5 over white 255 gives 127.5.
        const double alpha = read.isValid() ? read.alphaF() : 1.0;
        const std::array<double, 3> under{double(background->red()), double(background->green()),
                                          double(background->blue())};
        for (int i = 0; i < 3; ++i)
            rgb[i] = rgb[i] * alpha + under[i] * (1 - alpha);
    }
    const double luminance = relativeLuminance(rgb[0], rgb[1], rgb[2]);
    // Luminance 0 is black and 1 is white; ties pick black. Mid grey 128 has luminance ≈ 0.216,
    // giving 5.3 against black and 3.9 against white, so black.
    return contrastRatio(luminance, 0.0) >= contrastRatio(luminance, 1.0) ? QStringLiteral("black")
                                                                          : QStringLiteral("white");
}

QColor previewFillColor(const QString &color)
{
    QColor result = categoryQColor(color);
    if (!result.isValid())
        return result;
    // "rgba" is tested before "rgb" because every "rgba" string also contains "rgb". Example: an
    // rgba alpha of 0.5 becomes 0.8.
    if (color.contains(QLatin1String("rgba")))
        result.setAlphaF(std::min(1.0f, result.alphaF() + 0.3f));
    else if (color.contains(QLatin1String("rgb")))
        result.setAlphaF(0.8f);
    else
        result.setAlpha(0xCC);
    return result;
}

} // namespace duvuved
