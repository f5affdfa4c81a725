/*
 * Returns the version string defined at build time, or "1.0.0" when that macro is missing or
 * empty.
 */
#include "Version.h"

namespace duvuved::Version {

QString version()
{
#ifdef DUVUVED_VERSION
    const QString built = QStringLiteral(DUVUVED_VERSION);
    if (!built.isEmpty())
        return built;
#endif
    return QStringLiteral("1.0.0");
}

QString formattedVersion(const QString &prefix)
{
    return prefix + version();
}

} // namespace duvuved::Version
