#pragma once

#include "FileType.h"

#include <QString>

namespace duvuved {

// The file dialogs the program asks the user through: the platform's native save and open
// dialogs, and a plain file chooser for when those are missing or fail. FileAccess works only
// through this interface, so tests can answer the dialogs with a script.
class FileDialogs
{
public:
    // How a dialog ended.
    struct Result
    {
        enum class Outcome {
            Chosen,    // `path` names the file
            Cancelled, // the user dismissed the dialog
            NoFile,    // the dialog closed without a file and without being cancelled
            Failed,    // the dialog could not be shown or broke down; `error` says why
        };

        Outcome outcome = Outcome::Cancelled;
        QString path;
        QString error;

        static Result chosen(const QString &path) { return {Outcome::Chosen, path, {}}; }
        static Result cancelled() { return {Outcome::Cancelled, {}, {}}; }
        static Result noFile() { return {Outcome::NoFile, {}, {}}; }
        static Result failed(const QString &error) { return {Outcome::Failed, {}, error}; }

        bool operator==(const Result &) const = default;
    };

    virtual ~FileDialogs() = default;

    // True only when the platform offers both a native save and a native open dialog.
    virtual bool nativeDialogsAvailable() const = 0;
    // The native save dialog with one entry for `type`, proposing `suggestedName`.
    virtual Result saveFileName(const FileType &type, const QString &suggestedName) = 0;
    // The native open dialog for a single file of `type`.
    virtual Result openFileName(const FileType &type) = 0;
    // The plain file chooser, showing files whose name ends in `extension` (with its dot).
    virtual Result chooseFile(const QString &extension) = 0;
};

} // namespace duvuved
