#pragma once

#include <QColor>

namespace duvuved::Theme {

// Colour roles shared by every view.
inline const QColor primary{0x19, 0x76, 0xd2};
inline const QColor primaryLight{0x42, 0xa5, 0xf5};
inline const QColor primaryDark{0x15, 0x65, 0xc0};
inline const QColor success{0x2e, 0x7d, 0x32};
inline const QColor successLight{0x4c, 0xaf, 0x50};
inline const QColor error{0xd3, 0x2f, 0x2f};
inline const QColor warning{0xed, 0x6c, 0x02};
inline const QColor info{0x02, 0x88, 0xd1};
inline const QColor secondary{0x9c, 0x27, 0xb0};
inline const QColor paper{Qt::white};
inline const QColor textPrimary{0, 0, 0, 222};
inline const QColor textSecondary{0, 0, 0, 153};
inline const QColor textDisabled{0, 0, 0, 97};
inline const QColor divider{0xe0, 0xe0, 0xe0};

inline constexpr int spacing = 8;
inline constexpr int radius = 4;

// Multiples of the 16 px base font size.
inline constexpr double remPx(double rem)
{
    return rem * 16.0;
}

// The text styles of labels in dialogs and sections: size, colour and weight.
enum class TextRole {
    Body,           // 1 rem, primary text
    Title,          // 1 rem, primary text, medium weight
    Secondary,      // 0.875 rem, secondary text
    SecondaryTitle, // 0.875 rem, secondary text, medium weight
    Caption,        // 0.75 rem, secondary text
};

struct TextStyle
{
    double pixelSize;
    QColor color;
    bool medium = false;
};

inline TextStyle textStyle(TextRole role)
{
    switch (role) {
    case TextRole::Body:
        return {remPx(1), textPrimary};
    case TextRole::Title:
        return {remPx(1), textPrimary, true};
    case TextRole::Secondary:
        return {remPx(0.875), textSecondary};
    case TextRole::SecondaryTitle:
        return {remPx(0.875), textSecondary, true};
    case TextRole::Caption:
        return {remPx(0.75), textSecondary};
    }
    return {remPx(1), textPrimary};
}

} // namespace duvuved::Theme
