/*
 * Maps each Severity to its lowercase text form and back through one shared table, so both
 * directions always agree.
 */
#include "Severity.h"

#include <array>
#include <utility>

namespace duvuved {

namespace {

constexpr std::array<std::pair<Severity, const char *>, 4> kNames{{
    {Severity::Success, "success"},
    {Severity::Info, "info"},
    {Severity::Warning, "warning"},
    {Severity::Error, "error"},
}};

} // namespace

QString toString(Severity severity)
{
    for (const auto &[value, name] : kNames)
        if (value == severity)
            return QString::fromLatin1(name);
    return {};
}

std::optional<Severity> severityFromString(QStringView text)
{
    for (const auto &[value, name] : kNames)
        if (text == QLatin1String(name))
            return value;
    // Text that matches no table name exactly, letter case included, gives nullopt.
    return std::nullopt;
}

} // namespace duvuved
