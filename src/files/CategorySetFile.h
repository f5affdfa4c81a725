#pragma once

#include "categories/Category.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace duvuved {

class FileDialogs;

// The category set file: a category list with its identifiers, names and colours, written
// fileType, schemaVersion, createdAt, lastModifiedAt, categories in this order.
namespace categorysetfile {

inline constexpr const char *kFileType = "vodeza-deridezi-categories";
inline constexpr const char *kSchemaVersion = "1.0.0";

// The text of the file: two spaces of indentation, no line feed at the end.
QString text(const QList<Category> &categories, const QDateTime &createdAt,
             const QDateTime &lastModifiedAt);

// What reading a file gives: the list, or the message key of why it cannot be taken.
struct ReadResult
{
    QList<Category> categories;
    std::optional<QString> error;
    bool silent = false; // the user cancelled the plain chooser: nothing is shown

    bool operator==(const ReadResult &) const = default;
};

// Reads the text of a file. Not JSON (or beyond the reader's bounds): `notJsonKey`. A wrong
// fileType, a categories member that is not a list, or any entry without a text id, a text
// name and a colour the program can paint: "categorySet.load.invalid".
ReadResult read(QByteArrayView text, const QString &notJsonKey);

// Asks for a file through the open dialog (or the plain chooser where the platform has no
// native dialogs) and reads it, with the messages each way of failing gives.
ReadResult load(FileDialogs &dialogs);

} // namespace categorysetfile

} // namespace duvuved
