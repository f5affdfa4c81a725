#pragma once

#include <QString>

namespace duvuved {

// The kind of file a save or open dialog offers: its label in the dialog, the media type of
// the content and the extension, with its dot.
struct FileType
{
    QString description;
    QString mimeType;
    QString extension;

    // The two kinds the program writes: analysis and catalog files, and R export files.
    static const FileType JSON;
    static const FileType TEXT;

    bool operator==(const FileType &) const = default;
};

inline const FileType FileType::JSON{QStringLiteral("JSON File"),
                                     QStringLiteral("application/json"), QStringLiteral(".json")};
inline const FileType FileType::TEXT{QStringLiteral("Text File"), QStringLiteral("text/plain"),
                                     QStringLiteral(".txt")};

} // namespace duvuved
