#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace duvuved {

// A pictograph at the start of a message ("💡 Tip: …", "🎯 Drawing mode active") and the icon of
// the Material icon font that stands for it where no installed font draws the pictograph.
struct SymbolGlyph
{
    char32_t codePoint = 0;
    // The icon font's glyph name: "lightbulb" for 💡, "adjust" (a target) for 🎯.
    QString iconName;
    // The message after the pictograph and the space that follows it.
    QString rest;

    bool operator==(const SymbolGlyph &) const = default;

    // The known pictograph `text` starts with (an emoji variation selector after it is part of
    // it); nothing for any other text.
    static std::optional<SymbolGlyph> leading(const QString &text);
    // Whether text set in `font` draws `codePoint` with a real glyph rather than the empty box
    // of a missing one. Qt looks through the other installed fonts unless `font` forbids it
    // (QFont::NoFontMerging), so this is false only when none has the glyph.
    static bool fontDraws(const QFont &font, char32_t codePoint);
};

} // namespace duvuved
