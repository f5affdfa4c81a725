/*
 * Converts edit modes to and from their text forms through one table, so both directions always
 * agree.
 */
#include "EditMode.h"

#include <array>
#include <utility>

namespace duvuved {

namespace {

const std::array<std::pair<EditMode, const char *>, 5> kTexts{{
    {EditMode::None, "none"},
    {EditMode::Move, "move"},
    {EditMode::Resize, "resize"},
    {EditMode::SegmentSelect, "segment-select"},
    {EditMode::SegmentRedraw, "segment-redraw"},
}};

} // namespace

QString toString(EditMode mode)
{
    for (const auto &[value, text] : kTexts)
        if (value == mode)
            return QString::fromLatin1(text);
    // A mode missing from the table gives an empty string.
    return {};
}

std::optional<EditMode> editModeFromString(QStringView text)
{
    for (const auto &[value, name] : kTexts)
        if (text == QLatin1StringView(name))
            return value;
    // Matching is exact and case-sensitive.
    return std::nullopt;
}

} // namespace duvuved
