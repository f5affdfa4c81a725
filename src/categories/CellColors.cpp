#include "CellColors.h"

#include "CategoryColors.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace duvuved {

double relativeLuminance(double r, double g, double b)
{
    const auto linear = [](double channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

QString contrastTextColor(const QString &color)
{
    static const QRegularExpression channels(QStringLiteral(R"(rgba?\((\d+),\s*(\d+),\s*(\d+))"));
    const QRegularExpressionMatch match = channels.match(color);
    if (!match.hasMatch())
        return QStringLiteral("black");
    // Digits only, so any length reads as a finite number.
    const double luminance = relativeLuminance(
        match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(3).toDouble());
    return luminance < 0.5 ? QStringLiteral("white") : QStringLiteral("black");
}

QColor previewFillColor(const QString &color)
{
    QColor result = categoryQColor(color);
    if (!result.isValid())
        return result;
    if (color.contains(QLatin1String("rgba")))
        result.setAlphaF(std::min(1.0f, result.alphaF() + 0.3f));
    else if (color.contains(QLatin1String("rgb")))
        result.setAlphaF(0.8f);
    else
        result.setAlpha(0xCC);
    return result;
}

} // namespace duvuved
