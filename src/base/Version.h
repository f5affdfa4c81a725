#pragma once

#include <QString>

namespace duvuved::Version {

// The program version set at build time ("1.0.0" when the build supplies none).
QString version();
// `prefix` followed by the version, e.g. "v2.3.2".
QString formattedVersion(const QString &prefix = QStringLiteral("v"));

} // namespace duvuved::Version
