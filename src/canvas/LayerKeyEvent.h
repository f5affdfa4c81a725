#pragma once

#include <QString>

class QKeyEvent;

namespace duvuved {

// A key press as layers see it: `key` is "Escape", "Enter", " " for the space bar, a few
// other named keys ("Backspace", "Delete", "Tab", "ArrowLeft", …), otherwise the typed text.
struct LayerKeyEvent
{
    QString key;
    bool ctrlKey = false;
    bool shiftKey = false;
    bool altKey = false;
    bool metaKey = false;

    bool operator==(const LayerKeyEvent &) const = default;

    static LayerKeyEvent fromQt(const QKeyEvent &event);
};

} // namespace duvuved
