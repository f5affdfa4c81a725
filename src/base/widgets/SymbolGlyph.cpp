/*
 * Recognises a leading pictograph from a small fixed table and splits the message into its code
 * point, its icon name and the remaining text.
 */
#include "SymbolGlyph.h"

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
    // At most two UTF-16 units are decoded, enough for one surrogate pair, so only the first code
    // point is compared.
    const QList<uint> first = QStringView(text).left(2).toUcs4();
    if (first.isEmpty())
        return std::nullopt;
    for (const KnownSymbol &symbol : kKnownSymbols) {
        if (first.constFirst() != symbol.codePoint)
            continue;
        // Example: 💡 lies outside the BMP and takes 2 units. In "💡", selector, space, "Tip", end
        // goes 2, 3, 4 and leaves "Tip".
        qsizetype end = QChar::requiresSurrogates(symbol.codePoint) ? 2 : 1;
        if (end < text.size() && text.at(end) == QChar(kEmojiPresentation))
            ++end;
        if (end < text.size() && text.at(end).isSpace())
            ++end;
        return SymbolGlyph{symbol.codePoint, QString::fromLatin1(symbol.iconName), text.mid(end)};
    }
    return std::nullopt;
}

} // namespace duvuved
