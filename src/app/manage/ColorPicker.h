#pragma once

#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace duvuved {

// Asks the user for a colour, starting from #rrggbb; none when nothing was chosen. Views take
// one so that tests can answer in place of the platform's chooser.
using ColorPicker = std::function<std::optional<QString>(const QString &hex, QWidget *parent)>;

// The platform's colour chooser, answering #rrggbb.
std::optional<QString> platformColorPicker(const QString &hex, QWidget *parent);

// A filled disc of `diameter` px in `color` (any colour text Qt reads), for group markers.
QPixmap colorDisc(const QString &color, int diameter);

} // namespace duvuved
