#pragma once

#include "AnalysisData.h"
#include "AnalysisFileImage.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace duvuved {

inline constexpr const char *kAnalysisFileType = "vodeza-deridezi-data";
inline constexpr const char *kAnalysisSchemaVersion = "3.0.0";

// The text of an analysis file, or why it could not be built (a fixed English text for the
// diagnostic log; the user is told that saving failed).
struct AnalysisWriteResult
{
    QByteArray text; // UTF-8, no byte-order mark, no line feed at the end
    QString error;
    // The text was built but would not read back: larger than an analysis file may be, more
    // values than its size allows, or more entries in a list than a file may hold.
    bool tooLarge = false;

    bool ok() const { return error.isEmpty(); }
};

// The current time as analysis files record it: ISO 8601 UTC with milliseconds.
QString analysisTimestamp();

// Builds the file text of `data` for the given image. Positions are written relative to the
// image as it was fitted into the display size, held to 0..1. Fails when the data has no
// selection area, when the image's natural size or the display size is not positive, and
// (tooLarge) when the reader would refuse the text.
// `now` is asked once for `createdAt` and once more for `lastModifiedAt`.
AnalysisWriteResult analysisFileText(const AnalysisData &data, const AnalysisFileImage &image,
                                     const std::function<QString()> &now = analysisTimestamp);

// Builds the text and hands it with `fileName` to `save` (the program's file saving). Returns
// the error text when the text could not be built, in which case nothing is saved.
QString
writeAnalysisFile(const AnalysisData &data, const QString &fileName, const AnalysisFileImage &image,
                  const std::function<void(const QByteArray &text, const QString &fileName)> &save);

} // namespace duvuved
