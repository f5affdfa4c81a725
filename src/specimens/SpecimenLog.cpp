/*
 * Defines the specimens log category and writes an area error as its message identifier, followed
 * by its key=value pairs in parentheses when it has any.
 */
#include "SpecimenLog.h"

#include <QStringList>

namespace duvuved {

Q_LOGGING_CATEGORY(lcSpecimens, "duvuved.specimens")

QString areaErrorText(const AreaError &error)
{
    QStringList values;
    for (auto it = error.values.cbegin(); it != error.values.cend(); ++it)
        values.append(it.key() + QLatin1Char('=') + it.value().toString());
    if (values.isEmpty())
        return error.messageId;
    return error.messageId + QLatin1String(" (") + values.join(QLatin1String(", ")) +
           QLatin1Char(')');
}

} // namespace duvuved
