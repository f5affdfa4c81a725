#pragma once

#include "FileType.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <optional>

namespace duvuved {

class FileDialogs;

Q_DECLARE_LOGGING_CATEGORY(lcFiles)

// Every file the program writes or reads on the user's request goes through here. Saving
// prefers the save dialog and, when that is cancelled or fails, lands in the downloads folder,
// so no content is lost; opening prefers the open dialog and falls back to the plain chooser.
// Callers never see a platform error, only success or a message key to show.
//
// Texts are UTF-8 without byte-order mark, and every write is atomic: the file appears whole
// or not at all, and a file that was there is never left half-written.
class FileAccess
{
public:
    struct SaveResult
    {
        bool written = false;
        QString path; // the file written
        // Written to the downloads folder rather than where the user chose (the dialog was
        // missing, cancelled or failed, or the chosen file could not be written).
        bool inDownloads = false;
        bool operator==(const SaveResult &) const = default;
    };

    struct OpenResult
    {
        QByteArray content;           // the whole file as it is; empty on failure
        std::optional<QString> error; // message key, none on success
        bool operator==(const OpenResult &) const = default;
    };

    // No file read by openJsonFile may be larger than this.
    static constexpr qint64 kMaxReadBytes = 256LL * 1024 * 1024;
    // Name clashes in the downloads folder are resolved up to "name (999).ext".
    static constexpr int kMaxNameClashes = 999;

    // `downloadsDirectory` is where saves fall back to; empty means the user's downloads folder.
    explicit FileAccess(FileDialogs &dialogs, const QString &downloadsDirectory = {});

    FileDialogs &dialogs() const { return m_dialogs; }
    QString downloadsDirectory() const;

    // Writes `content` to the file the user picks in the save dialog, offered with `type` and
    // `suggestedName`. When the dialog is missing, cancelled or fails, or the chosen file
    // cannot be written, the content goes to a new file of the suggested name in the downloads
    // folder. Only when that fails too is the result not written (and the failure logged).
    SaveResult saveFile(const QString &content, const QString &suggestedName, const FileType &type);

    // The text of one JSON file the user picks. Errors: "file.open.cancelled",
    // "file.open.noFile", "file.open.loadFailed".
    OpenResult openJsonFile();

    // Writes `content` to a new file named `name` (made safe) in the downloads folder; an
    // existing file is never replaced: " (1)", " (2)", … go before the extension instead.
    SaveResult saveToDownloads(const QString &content, const QString &name);

    // Writes `content` to `path` atomically. False, with the reason in `error`, on failure.
    static bool writeTextFile(const QString &path, const QString &content,
                              QString *error = nullptr);
    // The UTF-8 text of `path`; none, with the reason in `error`, when it cannot be read or is
    // larger than kMaxReadBytes.
    static std::optional<QString> readTextFile(const QString &path, QString *error = nullptr);
    // The bytes of `path` as they are; none, with the reason in `error`, when it is not a
    // regular file (a folder, a device, a pipe), cannot be read, or is larger than `maxBytes`.
    // Its size is looked at before anything is read.
    static std::optional<QByteArray> readFileBytes(const QString &path, qint64 maxBytes,
                                                   QString *error = nullptr);

    // `name` as a plain file name that stays inside whatever folder it is put in, otherwise as
    // typed: only what the platform forbids in a file name becomes "_" (the path separator and
    // control characters; on Windows also its reserved characters, and its device names get a
    // "_" before them), and an over-long name is shortened before its extension. A name that
    // is empty, "." or ".." becomes "download".
    static QString safeFileName(const QString &name);
    // The name of the folder holding `path` ("Downloads" for "/home/me/Downloads/a.txt").
    static QString folderName(const QString &path);
    // "name.ext" → "name (n).ext"; a name without extension gets " (n)" at its end.
    static QString numberedFileName(const QString &name, int n);

private:
    FileDialogs &m_dialogs;
    QString m_downloadsDirectory;
};

} // namespace duvuved
