/*
 * Converts category colours between the stored rgba(r, g, b, a) text and the chooser's #rrggbb
 * form, draws random category colours and reads colour strings for painting. Every rgba text here
 * comes from rgbaText, with the alpha held to 0..1 by boundedAlpha and written by alphaText, so
 * all writers give the same spacing and number form.
 */
#include "CategoryColors.h"

#include "base/PaintColor.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace duvuved {

namespace {

QString hexByte(int value)
{
    // Width 2, padded with '0', in base 16: 11 gives "0b" and 139 gives "8b".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

double boundedAlpha(double alpha)
{
    // Written negated because NaN fails every comparison, so NaN and negatives both become 0; 1.7
    // becomes 1.
    if (!(alpha >= 0.0)) // also NaN
        return 0.0;
    return std::min(alpha, 1.0);
}

QString rgbaText(int r, int g, int b, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(r).arg(g).arg(b).arg(alphaText(alpha));
}

} // namespace

std::optional<QString> rgbaToHex(const QString &color)
{
    QString kept;
    kept.reserve(color.size());
    // "rgba(139, 0, 21, 0.4)" keeps "139,0,21,04"; only the first three pieces are read.
    for (QChar c : color)
        if ((c >= u'0' && c <= u'9') || c == u',')
            kept.append(c);
    const QStringList pieces = kept.split(u',');
    if (pieces.size() < 3)
        return std::nullopt;
    QString hex = QStringLiteral("#");
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int value = pieces[i].toInt(&ok);
        // No piece can be negative, since the minus sign was dropped; an empty piece fails toInt.
        if (!ok || value > 255)
            return std::nullopt;
        hex += hexByte(value);
    }
    return hex;
}

std::optional<QString> hexToRgba(const QString &hex, double alpha)
{
    static const QRegularExpression form(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!form.match(hex).hasMatch())
        return std::nullopt;
    // Offsets 1, 3 and 5 skip the '#'; the pattern has already checked that each pair is hex, so
    // no ok flag is needed.
    const auto channel = [&hex](int at) { return hex.mid(at, 2).toInt(nullptr, 16); };
    return rgbaText(channel(1), channel(3), channel(5), boundedAlpha(alpha));
}

QString randomCategoryColor(double alpha, QRandomGenerator *generator)
{
    QRandomGenerator *random = generator ? generator : QRandomGenerator::global();
    // bounded(200) yields 0..199, and adding 55 shifts that range up.
    const auto channel = [random] { return int(random->bounded(200)) + 55; };
    const int r = channel();
    const int g = channel();
    const int b = channel();
    return rgbaText(r, g, b, boundedAlpha(alpha));
}

QString alphaText(double alpha)
{
    return QString::number(alpha, 'f', QLocale::FloatingPointShortest);
}

QColor categoryQColor(const QString &color)
{
    return paintColor(color);
}

} // namespace duvuved
