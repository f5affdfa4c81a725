/*
 * Converts resize modes to and from their cursor names.
 */
#include "ResizeMode.h"

#include <array>
#include <utility>

namespace duvuved {

namespace {

// Both directions read this one table, so toString and resizeModeFromString stay inverse. An
// unlisted mode gives an empty string, and an unknown name gives no value.
constexpr std::array<std::pair<ResizeMode, const char *>, 8> kModes{{
    {ResizeMode::NorthWest, "nw-resize"},
    {ResizeMode::NorthEast, "ne-resize"},
    {ResizeMode::SouthWest, "sw-resize"},
    {ResizeMode::SouthEast, "se-resize"},
    {ResizeMode::West, "w-resize"},
    {ResizeMode::East, "e-resize"},
    {ResizeMode::North, "n-resize"},
    {ResizeMode::South, "s-resize"},
}};

} // namespace

QString toString(ResizeMode mode)
{
    for (const auto &[value, name] : kModes)
        if (value == mode)
            return QString::fromLatin1(name);
    return {};
}

std::optional<ResizeMode> resizeModeFromString(QStringView text)
{
    for (const auto &[value, name] : kModes)
        if (text == QLatin1String(name))
            return value;
    return std::nullopt;
}

} // namespace duvuved
