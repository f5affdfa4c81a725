#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace duvuved {

// How serious a notification or notice is; the text forms are "success", "info", "warning"
// and "error".
enum class Severity { Success, Info, Warning, Error };

QString toString(Severity severity);
std::optional<Severity> severityFromString(QStringView text);

} // namespace duvuved
