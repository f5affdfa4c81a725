#pragma once

#include <QString>

#include <optional>

namespace duvuved {

// A pictograph at the start of a message ("💡 Tip: …", "🎯 Drawing mode active") and the icon of
// the Material icon font that is drawn for it.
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
};

} // namespace duvuved
