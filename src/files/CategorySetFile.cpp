/*
 * Writes and reads the category set file. text builds an ordered JSON object member by member and
 * hands it to jsonText, so members come out in the order they are set. read goes the other way: it
 * parses within size and depth bounds, checks fileType and the categories array, then takes every
 * entry through readEntry or rejects the whole file. choose picks a path and the message key its
 * failures should show, and readFile loads the bytes and passes that key to read.
 */
#include "CategorySetFile.h"

#include "AnalysisFileLimits.h"
#include "base/Messages.h"
#include "base/PaintColor.h"
#include "base/TextBounds.h"
#include "base/io/FileAccess.h"
#include "base/io/FileDialogs.h"
#include "base/io/JsonRead.h"
#include "base/io/JsonText.h"
#include "base/io/JsonTextReader.h"

#include <QSet>

namespace duvuved::categorysetfile {

namespace {

using jsonread::Json;
using jsonread::member;

ReadResult failure(const QString &key)
{
    // An empty list with the message key and silent off, so the caller shows the message.
    return {{}, key, false};
}

QString invalidKey()
{
    return DUVUVED_MESSAGE_ID("categorySet.load.invalid");
}

std::string utf8(const QString &text)
{
    // toStdString gives UTF-8, the encoding the JSON value stores.
    return text.toStdString();
}

// A category entry the palette can show and the cells can carry, or none.
std::optional<Category> readEntry(const Json &entry)
{
    const auto id = jsonread::text(member(entry, "id"));
    const auto name = jsonread::text(member(entry, "name"));
    const auto color = jsonread::text(member(entry, "color"));
    // Every member must be text and the id must not be empty; each text must pass fitsName, and
    // the colour must also be one isPaintableColor accepts.
    if (!id || id->isEmpty() || !name || !color || !fitsName(*id) || !fitsName(*name) ||
        !fitsName(*color) || !isPaintableColor(*color))
        return std::nullopt;
    return Category{*id, *name, *color};
}

} // namespace

QString text(const QList<Category> &categories, const QDateTime &createdAt,
             const QDateTime &lastModifiedAt)
{
    Json file = Json::object();
    // Members are set in the order they are written, since the ordered JSON type keeps insertion
    // order.
    file["fileType"] = kFileType;
    file["schemaVersion"] = kSchemaVersion;
    // Both times are turned to UTC and written as ISO 8601 with milliseconds.
    file["createdAt"] = utf8(createdAt.toUTC().toString(Qt::ISODateWithMs));
    file["lastModifiedAt"] = utf8(lastModifiedAt.toUTC().toString(Qt::ISODateWithMs));
    Json list = Json::array();
    for (const Category &category : categories) {
        Json entry = Json::object();
        entry["id"] = utf8(category.id);
        entry["name"] = utf8(category.name);
        entry["color"] = utf8(category.color);
        list.push_back(std::move(entry));
    }
    file["categories"] = std::move(list);
    return QString::fromStdString(jsonText(file));
}

ReadResult read(QByteArrayView text, const QString &notJsonKey)
{
    JsonReadLimits limits;
    limits.maxDepth = kAnalysisFileMaxDepth;
    limits.maxBytes = size_t(kMaxFileBytes);
    const JsonReadResult json =
        readJsonText(std::string_view(text.data(), size_t(text.size())), limits);
    // Any parse failure, including input beyond maxBytes or maxDepth, gives the caller's not-JSON
    // key; the parser's detail goes only to the log.
    if (!json.ok()) {
        qCWarning(lcFiles) << "Category file error:" << json.error->detail.c_str();
        return failure(notJsonKey);
    }
    const auto fileType = jsonread::text(member(json.value, "fileType"));
    const Json *list = member(json.value, "categories");
    // schemaVersion and the dates are not looked at; only fileType and a categories array of at
    // most kMaxCategoryDefinitions entries decide here.
    if (fileType != QLatin1String(kFileType) || !list ||
        jsonread::checkArray(*list, kMaxCategoryDefinitions) != jsonread::ArrayCheck::Fits)
        return failure(invalidKey());
    // An empty categories array passes and gives an empty list without an error.
    ReadResult result;
    QSet<QString> ids;
    for (const Json &entry : *list) {
        std::optional<Category> category = readEntry(entry);
        // Two entries of one id would be one category twice in the palette.
        if (!category || ids.contains(category->id)) {
            if (category)
                qCWarning(lcFiles) << "Category file error: id given twice:" << category->id;
            // One bad or repeated entry rejects the whole file, so a partial list is never
            // returned.
            return failure(invalidKey());
        }
        ids.insert(category->id);
        result.categories.append(std::move(*category));
    }
    return result;
}

ReadResult readFile(const QString &path, const QString &cannotReadKey)
{
    QString error;
    const std::optional<QByteArray> content =
        FileAccess::readFileBytes(path, kMaxFileBytes, &error);
    if (!content) {
        qCWarning(lcFiles) << "Category file error:" << path << error;
        return failure(cannotReadKey);
    }
    // The cannot-read key is also the not-JSON key, so an unreadable file and a non-JSON one show
    // the same message.
    return read(*content, cannotReadKey);
}

Choice choose(FileDialogs &dialogs)
{
    using Outcome = FileDialogs::Result::Outcome;
    // Cancelling the native dialog shows file.open.cancelled, while cancelling the plain chooser
    // returns a silent result with no error; a chooser failure shows the not-JSON key.
    if (dialogs.nativeDialogsAvailable()) {
        const FileType type{QStringLiteral("Category Files"), QStringLiteral("application/json"),
                            QStringLiteral(".json"), DUVUVED_MESSAGE_ID("file.type.categories")};
        const FileDialogs::Result chosen = dialogs.openFileName(type);
        const QString cannotLoad = DUVUVED_MESSAGE_ID("categorySet.load.failed");
        if (chosen.outcome == Outcome::Chosen)
            return {chosen.path, cannotLoad, {}};
        if (chosen.outcome == Outcome::Cancelled)
            return {{}, {}, failure(DUVUVED_MESSAGE_ID("file.open.cancelled"))};
        qCWarning(lcFiles) << "Category file error:" << chosen.error;
        return {{}, {}, failure(cannotLoad)};
    }
    const QString notJson = DUVUVED_MESSAGE_ID("categorySet.load.unreadable");
    const FileDialogs::Result chosen = dialogs.chooseFile(QStringLiteral(".json"));
    if (chosen.outcome == Outcome::Chosen)
        return {chosen.path, notJson, {}};
    if (chosen.outcome == Outcome::Cancelled)
        return {{}, {}, {{}, std::nullopt, true}};
    return {{}, {}, failure(notJson)};
}

} // namespace duvuved::categorysetfile
