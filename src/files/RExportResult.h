#pragma once

#include <QStringList>

namespace duvuved {

// What an R export wrote: the files written, and the names of those that could not be.
struct RExportResult
{
    QStringList writtenPaths;
    QStringList failedFileNames;

    bool succeeded() const { return failedFileNames.isEmpty(); }
    bool operator==(const RExportResult &) const = default;
};

} // namespace duvuved
