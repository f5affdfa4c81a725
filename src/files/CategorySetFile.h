#pragma once

#include "categories/Category.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace duvuved {

class FileDialogs;

// The category set file: a category list with its identifiers, names and colours, written
// fileType, schemaVersion, createdAt, lastModifiedAt, categories in this order.
namespace categorysetfile {

inline constexpr const char *kFileType = "vodeza-deridezi-categories";
inline constexpr const char *kSchemaVersion = "1.0.0";
// A thousand categories with long names take well under a megabyte.
inline constexpr qint64 kMaxFileBytes = qint64(4) << 20;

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
// fileType, a categories member that is not a list, any entry without a text id, a text name
// and a colour the program can paint, a text longer than kMaxNameLength, or an id given twice:
// "categorySet.load.invalid".
ReadResult read(QByteArrayView text, const QString &notJsonKey);

// Reads the file at `path`; one that is not a regular file, cannot be read or is larger than
// kMaxFileBytes gives `cannotReadKey`, as a text that is not JSON does. Touches nothing but
// the file, so it runs on any thread.
ReadResult readFile(const QString &path, const QString &cannotReadKey);

// What asking for a file to load gave: the file to read, with the message its reading
// failures give, or the result at once when there is nothing to read.
struct Choice
{
    QString path; // empty when there is nothing to read
    QString cannotReadKey;
    ReadResult result;
};

// Asks for a file through the open dialog (or the plain chooser where the platform has no
// native dialogs), with the messages each way of not choosing one gives.
Choice choose(FileDialogs &dialogs);

} // namespace categorysetfile

} // namespace duvuved
