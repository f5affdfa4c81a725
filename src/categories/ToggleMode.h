#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// How a press-and-drag over the grid acts: a gesture that starts on a cell without the selected
// category paints the whole block with it ("on"); one that starts on a cell with it clears it
// from the block and leaves cells of other categories alone ("off").
enum class ToggleMode { On, Off };

QString toString(ToggleMode mode);
std::optional<ToggleMode> toggleModeFromString(QStringView text);

} // namespace duvuved
