#pragma once

#include <QLabel>
#include <QMargins>

namespace duvuved {

// Sets the room around a label's text. Qt clears a label's contents margins when it first
// polishes the label (on its first show inside a window), so the label is polished first and
// the margins set after stay.
inline void setLabelMargins(QLabel *label, const QMargins &margins)
{
    label->ensurePolished();
    label->setContentsMargins(margins);
}

} // namespace duvuved
