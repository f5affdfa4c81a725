#pragma once

#include "base/WorkflowTypes.h"

#include <QList>
#include <QStringList>

namespace duvuved::test {

// The steps by their text forms, so a failed comparison prints them readably.
inline QStringList stepNames(const QList<WorkflowStep> &steps)
{
    QStringList out;
    for (WorkflowStep step : steps)
        out << toString(step);
    return out;
}

} // namespace duvuved::test
