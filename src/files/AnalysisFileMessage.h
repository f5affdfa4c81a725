#pragma once

#include <QString>
#include <QVariantMap>

namespace duvuved {

// A message about an analysis file: a message identifier of the catalogs and its values.
// The caller translates it when it shows it.
struct AnalysisFileMessage
{
    QString id;
    QVariantMap values;

    bool operator==(const AnalysisFileMessage &) const = default;
};

} // namespace duvuved
