/*
 * Converts ToggleMode to and from text; only the exact lowercase "on" and "off" read back,
 * anything else gives none.
 */
#include "ToggleMode.h"

namespace duvuved {

QString toString(ToggleMode mode)
{
    return mode == ToggleMode::Off ? QStringLiteral("off") : QStringLiteral("on");
}

std::optional<ToggleMode> toggleModeFromString(QStringView text)
{
    if (text == u"on")
        return ToggleMode::On;
    if (text == u"off")
        return ToggleMode::Off;
    return std::nullopt;
}

} // namespace duvuved
