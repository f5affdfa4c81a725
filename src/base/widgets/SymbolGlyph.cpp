#include "SymbolGlyph.h"

#include <QGlyphRun>
#include <QTextLayout>

#include <array>

namespace duvuved {

namespace {

struct KnownSymbol
{
    char32_t codePoint;
    const char *iconName;
};

constexpr std::array kKnownSymbols{
    KnownSymbol{U'\U0001F4A1', "lightbulb"}, // 💡 tips
    KnownSymbol{U'\U0001F3AF', "adjust"},    // 🎯 drawing mode
};

constexpr char16_t kEmojiPresentation = u'\uFE0F';

} // namespace

std::optional<SymbolGlyph> SymbolGlyph::leading(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QList<uint> first = QStringView(text).left(2).toUcs4();
    if (first.isEmpty())
        return std::nullopt;
    for (const KnownSymbol &symbol : kKnownSymbols) {
        if (first.constFirst() != symbol.codePoint)
            continue;
        qsizetype end = QChar::requiresSurrogates(symbol.codePoint) ? 2 : 1;
        if (end < text.size() && text.at(end) == QChar(kEmojiPresentation))
            ++end;
        if (end < text.size() && text.at(end).isSpace())
            ++end;
        return SymbolGlyph{symbol.codePoint, QString::fromLatin1(symbol.iconName), text.mid(end)};
    }
    return std::nullopt;
}

bool SymbolGlyph::fontDraws(const QFont &font, char32_t codePoint)
{
    QTextLayout layout(QString::fromUcs4(&codePoint, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return false;
    // Glyph 0 is every font's "missing glyph" box.
    for (const QGlyphRun &run : runs)
        for (quint32 index : run.glyphIndexes())
            if (index == 0)
                return false;
    return true;
}

} // namespace duvuved
