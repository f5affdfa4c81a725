#pragma once

#include <QStringList>

namespace duvuved {

// What an R export wrote: the files written, and the names of those that could not be.
struct RExportResult
{
    QStringList writtenPaths;
    // Those of writtenPaths that went to the downloads folder instead of where the user chose.
    QStringList downloadedPaths;
    QStringList failedFileNames;

    bool succeeded() const { return failedFileNames.isEmpty(); }
    bool operator==(const RExportResult &) const = default;
};

} // namespace duvuved
