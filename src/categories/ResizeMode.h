#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// The side or corner of the selection being dragged, by compass letters. The text forms are
// also the names of the cursors shown over them: "nw-resize" … "s-resize".
enum class ResizeMode { NorthWest, NorthEast, SouthWest, SouthEast, West, East, North, South };

QString toString(ResizeMode mode);
std::optional<ResizeMode> resizeModeFromString(QStringView text);

} // namespace duvuved
