#pragma once

#include "AnalysisFileMessage.h"
#include "AnalysisFileRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace duvuved {

// The result of reading an analysis file: the record, or why the file could not be read at
// all (shown inside "Failed to parse analysis file: {message}").
struct AnalysisReadResult
{
    std::optional<AnalysisFileRecord> record;
    std::optional<AnalysisFileMessage> error;
    QString diagnostic; // English detail for the diagnostic log, when there is an error

    bool ok() const { return record.has_value(); }
};

// Reads the UTF-8 text of an analysis file for a drawing surface of the given size. A file of
// a format version from 3 on with the image's natural size has its positions converted from
// relative to the current canvas space; any other file is taken as it stands. Fails when the
// text is not JSON (or not UTF-8, or beyond the reader's bounds), when a converted file has no
// selection area or a calibration without its line, and when a specimen's coordinates or
// outline cannot be read. Reading changes nothing: applying the record is the caller's.
AnalysisReadResult readAnalysisFile(QByteArrayView text, double surfaceWidth, double surfaceHeight);
// The same for a text the reader may let go of once it is read: when it is the only holder
// of the bytes, they are freed before the record is built.
AnalysisReadResult readAnalysisFile(QByteArray text, double surfaceWidth, double surfaceHeight);

} // namespace duvuved
