#pragma once

#include <QString>
#include <QStringList>

namespace duvuved {

// The file name endings of the photographs the program opens, in lower case, without the dot.
const QStringList &photoSuffixes();

// Whether `fileName` ends in one of them, in any case.
bool hasPhotoSuffix(const QString &fileName);

} // namespace duvuved
