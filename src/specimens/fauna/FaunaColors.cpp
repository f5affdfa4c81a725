/*
 * Derives marker colours from a group's colour text. Hex forms are checked and read here, while
 * other texts, and the #RGB and #RRGGBB forms, go to paintColor. The brightness test weights red,
 * green and blue before choosing black or white text.
 */
#include "FaunaColors.h"

#include "base/PaintColor.h"
#include "specimens/Specimen.h"

namespace duvuved::FaunaColors {

namespace {

bool isHexDigits(QStringView text)
{
    for (const QChar c : text)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7f)
            return false;
    return true;
}

int hexByte(QStringView pair)
{
    // Callers pass only text already checked as hex digits.
    return pair.toInt(nullptr, 16);
}

} // namespace

QString baseColor(const Specimen &specimen)
{
    return specimen.groupColor.isEmpty() ? QStringLiteral("#808080") : specimen.groupColor;
}

QString lightenColor(const QString &color)
{
    return color.startsWith(QLatin1Char('#')) ? color + QStringLiteral("80") : color;
}

QString getSmartTextColor(const QString &color)
{
    const QStringView hex = QStringView(color).mid(1);
    if (!color.startsWith(QLatin1Char('#')) || hex.size() != 6 || !isHexDigits(hex))
        return QStringLiteral("#ffffff");
    // #ff0000 gives 0.299, so its text is white; #ffff00 gives 0.886, so its text is black.
    const double brightness = (0.299 * hexByte(hex.mid(0, 2)) + 0.587 * hexByte(hex.mid(2, 2)) +
                               0.114 * hexByte(hex.mid(4, 2))) /
                              255.0;
    return brightness > 0.6 ? QStringLiteral("#000000") : QStringLiteral("#ffffff");
}

QColor parse(const QString &color)
{
    const QStringView hex = QStringView(color).mid(1);
    if (color.startsWith(QLatin1Char('#')) && isHexDigits(hex)) {
        // Qt reads alpha first; these forms carry it last.
        if (hex.size() == 8)
            return QColor(hexByte(hex.mid(0, 2)), hexByte(hex.mid(2, 2)), hexByte(hex.mid(4, 2)),
                          hexByte(hex.mid(6, 2)));
        if (hex.size() == 4)
            return QColor(hexByte(hex.mid(0, 1)) * 17, hexByte(hex.mid(1, 1)) * 17,
                          hexByte(hex.mid(2, 1)) * 17, hexByte(hex.mid(3, 1)) * 17);
        // Any hex length other than 3, 4, 6 or 8 gives an invalid colour.
        if (hex.size() != 3 && hex.size() != 6)
            return QColor();
    }
    return paintColor(color);
}

} // namespace duvuved::FaunaColors
