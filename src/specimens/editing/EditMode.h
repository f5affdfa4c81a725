#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// What an open edit is doing. Text forms: "none", "move", "resize", "segment-select",
// "segment-redraw".
enum class EditMode { None, Move, Resize, SegmentSelect, SegmentRedraw };

QString toString(EditMode mode);
std::optional<EditMode> editModeFromString(QStringView text);

} // namespace duvuved
