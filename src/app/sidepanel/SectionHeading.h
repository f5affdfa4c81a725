#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace duvuved {

// What a section's header shows for the body it holds: title, icon, the completion mark, an
// icon colour other than completion's, and a count badge (hidden at 0; none: no badge).
struct SectionHeading
{
    QString title;
    QString glyph;
    bool completed = false;
    std::optional<QColor> iconColor;
    std::optional<int> count;

    bool operator==(const SectionHeading &) const = default;
};

} // namespace duvuved
