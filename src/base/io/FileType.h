#pragma once

#include "base/Messages.h"

#include <QString>

namespace duvuved {

// The kind of file a save or open dialog offers: its label, the media type of the content and
// the extension, with its dot. The dialog shows the message `descriptionId` names, in the
// interface's language; `description` is that label in English, for the log and where no
// message is named.
struct FileType
{
    QString description;
    QString mimeType;
    QString extension;
    QString descriptionId;

    // The two kinds the program writes: analysis and catalog files, and R export files.
    static const FileType JSON;
    static const FileType TEXT;

    bool operator==(const FileType &) const = default;
};

inline const FileType FileType::JSON{QStringLiteral("JSON File"),
                                     QStringLiteral("application/json"), QStringLiteral(".json"),
                                     DUVUVED_MESSAGE_ID("file.type.json")};
inline const FileType FileType::TEXT{QStringLiteral("Text File"), QStringLiteral("text/plain"),
                                     QStringLiteral(".txt"), DUVUVED_MESSAGE_ID("file.type.text")};

} // namespace duvuved
