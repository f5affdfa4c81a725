/*
 * Turns a species catalog file's text into checked records and back, apart from the catalog the
 * records come from or go into. `text` writes the members in the order the header gives and leaves
 * out `deletedEntries` and `renamedItems` when empty; `read` parses within set bounds and treats
 * those two lists, when absent, as empty, so text written from a Content reads back as an equal
 * Content. `read` checks the whole file before it gives any of it: one bad record, a duplicate id
 * or a wrong fileType makes the whole result an error with empty content. `readFile` only adds the
 * size-bounded file read in front of `read`.
 */
#include "SpeciesCatalogFile.h"

#include "AnalysisFileLimits.h"
#include "base/Messages.h"
#include "base/PaintColor.h"
#include "base/io/FileAccess.h"
#include "base/io/JsonRead.h"
#include "base/io/JsonText.h"
#include "base/io/JsonTextReader.h"
#include "species/RecordBounds.h"

#include <QSet>

// The file's text in both directions, apart from the catalog it is made from or goes into.
namespace duvuved::speciescatalogfile {

namespace {

using jsonread::Json;
using jsonread::member;

// Every key must name a JSON string; only "id" must also be non-empty, so an empty name or type
// still passes here and is left to the record's own reader and bounds.
bool hasTexts(const Json &record, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const std::optional<QString> value = jsonread::text(member(record, key));
        if (!value || (std::string_view(key) == "id" && value->isEmpty()))
            return false;
    }
    return true;
}

// A record without an id gives the empty string, which would then count as a repeat of any other
// record without an id in the same list.
QString idOf(const SpeciesGroup &group)
{
    return group.id.value_or(QString());
}
QString idOf(const Species &species)
{
    return species.id.value_or(QString());
}
QString idOf(const DeletedEntry &entry)
{
    return entry.id;
}
QString idOf(const RenamedItem &item)
{
    return item.id;
}

// A group is painted in the species lists and on the photo: its colour must be one the
// painters read, as a category's is.
bool isUsable(const SpeciesGroup &group)
{
    return isPaintableColor(group.color);
}
// Records other than groups carry nothing the painters read, so only the text checks apply to
// them.
template <typename Record> bool isUsable(const Record &)
{
    return true;
}

// The records of a list, each checked for the members the catalog needs, its texts' lengths
// and an id no other record of the list has; none when any fails.
template <typename Record>
std::optional<QList<Record>> readList(const Json *list, std::initializer_list<const char *> keys)
{
    QList<Record> records;
    // An absent list reads as empty: `deletedEntries` and `renamedItems` may be missing, while
    // `read` checks that `groups` and `species` are there before it gets here.
    if (!list)
        return records;
    // Anything but an array within kMaxCatalogRecords entries fails the whole list.
    if (jsonread::checkArray(*list, kMaxCatalogRecords) != jsonread::ArrayCheck::Fits)
        return std::nullopt;
    QSet<QString> ids;
    for (const Json &entry : *list) {
        if (!hasTexts(entry, keys))
            return std::nullopt;
        std::optional<Record> record = Record::fromJson(entry);
        if (!record || !fitsTextBounds(*record) || !isUsable(*record))
            return std::nullopt;
        // Ids are compared as written, so "a" and "A" are two different ids.
        if (ids.contains(idOf(*record))) {
            qCWarning(lcFiles) << "Load species error: id given twice:" << idOf(*record);
            return std::nullopt;
        }
        ids.insert(idOf(*record));
        records.append(std::move(*record));
    }
    return records;
}

template <typename Record> Json toJsonList(const QList<Record> &records)
{
    Json list = Json::array();
    for (const Record &record : records)
        list.push_back(record.toJson());
    return list;
}

} // namespace

QString fileType(SpeciesType mode)
{
    return mode == SpeciesType::Fauna ? QStringLiteral("vodeza-deridezi-fauna-species")
                                      : QStringLiteral("vodeza-deridezi-flora-species");
}

QString text(const Content &content, SpeciesType mode, const QDateTime &createdAt,
             const QDateTime &lastModifiedAt)
{
    Json file = Json::object();
    file["fileType"] = fileType(mode).toStdString();
    // The schema version is fixed; `read` does not look at it.
    file["schemaVersion"] = "1.0.0";
    // Both times are written in UTC with milliseconds, whatever time zone the QDateTime values
    // were given in.
    file["createdAt"] = createdAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
    file["lastModifiedAt"] = lastModifiedAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
    file["speciesType"] = toString(mode).toStdString();
    file["groups"] = toJsonList(content.groups);
    file["species"] = toJsonList(content.species);
    if (!content.deletedEntries.isEmpty())
        file["deletedEntries"] = toJsonList(content.deletedEntries);
    if (!content.renamedItems.isEmpty())
        file["renamedItems"] = toJsonList(content.renamedItems);
    return QString::fromStdString(jsonText(file));
}

ReadResult read(QByteArrayView text)
{
    ReadResult result;
    // The same depth bound as analysis files, and a byte bound equal to the size `readFile`
    // accepts, so text passed in directly is held to the file's limit.
    JsonReadLimits limits;
    limits.maxDepth = kAnalysisFileMaxDepth;
    limits.maxBytes = size_t(kMaxFileBytes);
    const JsonReadResult json =
        readJsonText(std::string_view(text.data(), size_t(text.size())), limits);
    if (!json.ok()) {
        qCWarning(lcFiles) << "Load species error:" << json.error->detail.c_str();
        result.error = DUVUVED_MESSAGE_ID("speciesFile.load.unreadable");
        return result;
    }
    // Resets the whole result before setting the error, so an invalid file never hands back part
    // of its content or a mode.
    const auto invalid = [&result] {
        result = {};
        result.error = DUVUVED_MESSAGE_ID("speciesFile.load.invalid");
        return result;
    };
    const std::optional<QString> type = jsonread::text(member(json.value, "fileType"));
    // An absent or non-text fileType gives no value, which equals neither kind and so is invalid.
    if (type != fileType(SpeciesType::Fauna) && type != fileType(SpeciesType::Flora))
        return invalid();
    const Json *groups = member(json.value, "groups");
    const Json *species = member(json.value, "species");
    if (!groups || !groups->is_array() || !species || !species->is_array())
        return invalid();
    const auto groupList = readList<SpeciesGroup>(groups, {"id", "type", "name"});
    const auto speciesList = readList<Species>(species, {"id", "groupId", "name"});
    const auto deleted =
        readList<DeletedEntry>(member(json.value, "deletedEntries"), {"id", "type"});
    const auto renamed = readList<RenamedItem>(member(json.value, "renamedItems"), {"id", "type"});
    if (!groupList || !speciesList || !deleted || !renamed)
        return invalid();
    // The mode comes from fileType alone; a speciesType member that disagrees with it is ignored.
    result.mode = type == fileType(SpeciesType::Fauna) ? SpeciesType::Fauna : SpeciesType::Flora;
    result.content = {*groupList, *speciesList, *deleted, *renamed};
    return result;
}

ReadResult readFile(const QString &path)
{
    QString error;
    const std::optional<QByteArray> content =
        FileAccess::readFileBytes(path, kMaxFileBytes, &error);
    if (!content) {
        qCWarning(lcFiles) << "Load species error:" << path << error;
        ReadResult result;
        result.error = DUVUVED_MESSAGE_ID("speciesFile.load.unreadable");
        return result;
    }
    return read(*content);
}

} // namespace duvuved::speciescatalogfile
