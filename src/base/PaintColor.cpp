/*
 * Turns a colour text into a QColor. Texts of the rgb()/rgba() form are parsed here, and anything
 * else is trimmed and passed to QColor::fromString, which returns an invalid colour for text it
 * cannot read.
 */
#include "PaintColor.h"

#include <QRegularExpression>

#include <algorithm>

namespace duvuved {

QColor paintColor(const QString &color)
{
    static const QRegularExpression functional(QStringLiteral(
        R"(^\s*rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*([0-9]*\.?[0-9]+)\s*)?\)\s*$)"));
    const QRegularExpressionMatch match = functional.match(color);
    if (match.hasMatch()) {
        // Channels above 255 are clamped, so "rgb(300, 0, 0)" gives red 255. The pattern accepts
        // only digits, so a channel is never negative.
        const auto channel = [&match](int i) { return std::min(match.captured(i).toInt(), 255); };
        QColor result(channel(1), channel(2), channel(3));
        if (match.hasCaptured(4)) {
            const double alpha = match.captured(4).toDouble();
            // Alpha is limited to 0..1: "0.5" gives half opacity and "2" gives fully opaque.
            result.setAlphaF(float(alpha >= 0.0 ? std::min(alpha, 1.0) : 0.0));
        }
        return result;
    }
    return QColor::fromString(color.trimmed());
}

} // namespace duvuved
