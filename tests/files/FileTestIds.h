#pragma once

// Identifiers and messages the file tests share.
#include "files/AnalysisFileMessage.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace duvuved::test {

// The alive maërl category of the built-in set.
inline const QString kAliveMaerl = QStringLiteral("110b59d0-3d2f-4b18-b0af-31c67785627f");

// The messages' identifiers, in order.
inline QStringList ids(const QList<AnalysisFileMessage> &messages)
{
    QStringList result;
    for (const AnalysisFileMessage &message : messages)
        result.append(message.id);
    return result;
}

} // namespace duvuved::test
