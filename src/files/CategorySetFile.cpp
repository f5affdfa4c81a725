#include "CategorySetFile.h"

#include "AnalysisFileLimits.h"
#include "base/Messages.h"
#include "base/io/FileAccess.h"
#include "base/io/FileDialogs.h"
#include "base/io/JsonRead.h"
#include "base/io/JsonText.h"
#include "base/io/JsonTextReader.h"
#include "categories/CategoryColors.h"

namespace duvuved::categorysetfile {

namespace {

using jsonread::Json;
using jsonread::member;

ReadResult failure(const QString &key)
{
    return {{}, key, false};
}

QString invalidKey()
{
    return DUVUVED_MESSAGE_ID("categorySet.load.invalid");
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A category entry the palette can show and the cells can carry, or none.
std::optional<Category> readEntry(const Json &entry)
{
    const auto id = jsonread::text(member(entry, "id"));
    const auto name = jsonread::text(member(entry, "name"));
    const auto color = jsonread::text(member(entry, "color"));
    if (!id || id->isEmpty() || !name || !color || !categoryQColor(*color).isValid())
        return std::nullopt;
    return Category{*id, *name, *color};
}

} // namespace

QString text(const QList<Category> &categories, const QDateTime &createdAt,
             const QDateTime &lastModifiedAt)
{
    Json file = Json::object();
    file["fileType"] = kFileType;
    file["schemaVersion"] = kSchemaVersion;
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
    limits.maxBytes = kAnalysisFileMaxBytes;
    limits.maxValues = kAnalysisFileMaxValues;
    const JsonReadResult json =
        readJsonText(std::string_view(text.data(), size_t(text.size())), limits);
    if (!json.ok()) {
        qCWarning(lcFiles) << "Category file error:" << json.error->detail.c_str();
        return failure(notJsonKey);
    }
    const auto fileType = jsonread::text(member(json.value, "fileType"));
    const Json *list = member(json.value, "categories");
    if (fileType != QLatin1String(kFileType) || !list ||
        jsonread::checkArray(*list, kMaxCategoryDefinitions) != jsonread::ArrayCheck::Fits)
        return failure(invalidKey());
    ReadResult result;
    for (const Json &entry : *list) {
        std::optional<Category> category = readEntry(entry);
        if (!category)
            return failure(invalidKey());
        result.categories.append(std::move(*category));
    }
    return result;
}

ReadResult load(FileDialogs &dialogs)
{
    using Outcome = FileDialogs::Result::Outcome;
    const QString notJson = DUVUVED_MESSAGE_ID("categorySet.load.unreadable");
    if (dialogs.nativeDialogsAvailable()) {
        const FileType type{QStringLiteral("Category Files"), QStringLiteral("application/json"),
                            QStringLiteral(".json")};
        const FileDialogs::Result chosen = dialogs.openFileName(type);
        if (chosen.outcome == Outcome::Cancelled)
            return failure(DUVUVED_MESSAGE_ID("file.open.cancelled"));
        const QString cannotLoad = DUVUVED_MESSAGE_ID("categorySet.load.failed");
        if (chosen.outcome != Outcome::Chosen) {
            qCWarning(lcFiles) << "Category file error:" << chosen.error;
            return failure(cannotLoad);
        }
        QString error;
        const std::optional<QString> content = FileAccess::readTextFile(chosen.path, &error);
        if (!content) {
            qCWarning(lcFiles) << "Category file error:" << chosen.path << error;
            return failure(cannotLoad);
        }
        return read(content->toUtf8(), cannotLoad);
    }
    const FileDialogs::Result chosen = dialogs.chooseFile(QStringLiteral(".json"));
    if (chosen.outcome == Outcome::Cancelled)
        return {{}, std::nullopt, true};
    if (chosen.outcome != Outcome::Chosen)
        return failure(notJson);
    QString error;
    const std::optional<QString> content = FileAccess::readTextFile(chosen.path, &error);
    if (!content) {
        qCWarning(lcFiles) << "Category file error:" << chosen.path << error;
        return failure(notJson);
    }
    return read(content->toUtf8(), notJson);
}

} // namespace duvuved::categorysetfile
