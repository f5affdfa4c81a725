#include "SpeciesCatalogFile.h"

#include "AnalysisFileLimits.h"
#include "base/Messages.h"
#include "base/io/FileAccess.h"
#include "base/io/JsonRead.h"
#include "base/io/JsonText.h"
#include "base/io/JsonTextReader.h"
#include "species/BuiltInSpeciesCatalog.h"
#include "species/SpeciesProvider.h"

#include <QSet>

namespace duvuved::speciescatalogfile {

namespace {

using jsonread::Json;
using jsonread::member;

bool hasTexts(const Json &record, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const std::optional<QString> value = jsonread::text(member(record, key));
        if (!value || (std::string_view(key) == "id" && value->isEmpty()))
            return false;
    }
    return true;
}

// The records of a list, each checked for the members the catalog needs; none when any fails.
template <typename Record>
std::optional<QList<Record>> readList(const Json *list, std::initializer_list<const char *> keys)
{
    QList<Record> records;
    if (!list)
        return records;
    if (jsonread::checkArray(*list, kMaxCatalogRecords) != jsonread::ArrayCheck::Fits)
        return std::nullopt;
    for (const Json &entry : *list) {
        if (!hasTexts(entry, keys))
            return std::nullopt;
        std::optional<Record> record = Record::fromJson(entry);
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

bool isBuiltInGroupOf(const QString &id, const QString &mode)
{
    const auto group = BuiltInSpeciesCatalog::french().groupById(id);
    return group && group->type == mode;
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

std::optional<Content> collect(const SpeciesProvider &species, SpeciesType mode)
{
    const QString modeText = toString(mode);
    const SpeciesCatalog &french = BuiltInSpeciesCatalog::french();
    Content content;
    content.groups = species.getCustomGroups(mode);
    content.species = species.getCustomSpecies(mode);
    QSet<QString> customGroupIds;
    for (const SpeciesGroup &group : std::as_const(content.groups))
        customGroupIds.insert(group.id.value_or(QString()));
    QSet<QString> usedGroups;
    for (const Species &written : std::as_const(content.species))
        usedGroups.insert(written.groupId);
    for (const SpeciesGroup &group : french.groups) {
        const QString id = group.id.value_or(QString());
        if (group.type == modeText && usedGroups.contains(id) && !customGroupIds.contains(id))
            content.groups.append(group);
    }
    for (const DeletedEntry &entry : species.getAllDeletedEntries()) {
        bool ofMode = false;
        if (entry.type == QLatin1String("group"))
            ofMode = isBuiltInGroupOf(entry.id, modeText);
        else if (entry.type == QLatin1String("species"))
            if (const auto builtIn = french.speciesById(entry.id))
                ofMode = isBuiltInGroupOf(builtIn->groupId, modeText);
        if (ofMode)
            content.deletedEntries.append(entry);
    }
    content.renamedItems =
        species.exportUserCustomizations().renamedItems.value_or(QList<RenamedItem>());
    const bool nothingOfMode = species.getCustomSpecies(mode).isEmpty() &&
                               species.getCustomGroups(mode).isEmpty() &&
                               content.deletedEntries.isEmpty();
    if (nothingOfMode && content.renamedItems.isEmpty())
        return std::nullopt;
    return content;
}

QString text(const Content &content, SpeciesType mode, const QDateTime &createdAt,
             const QDateTime &lastModifiedAt)
{
    Json file = Json::object();
    file["fileType"] = fileType(mode).toStdString();
    file["schemaVersion"] = "1.0.0";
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
    JsonReadLimits limits;
    limits.maxDepth = kAnalysisFileMaxDepth;
    limits.maxBytes = kAnalysisFileMaxBytes;
    limits.maxValues = kAnalysisFileMaxValues;
    const JsonReadResult json =
        readJsonText(std::string_view(text.data(), size_t(text.size())), limits);
    if (!json.ok()) {
        qCWarning(lcFiles) << "Load species error:" << json.error->detail.c_str();
        result.error = DUVUVED_MESSAGE_ID("speciesFile.load.unreadable");
        return result;
    }
    const auto invalid = [&result] {
        result = {};
        result.error = DUVUVED_MESSAGE_ID("speciesFile.load.invalid");
        return result;
    };
    const std::optional<QString> type = jsonread::text(member(json.value, "fileType"));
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
    result.mode = type == fileType(SpeciesType::Fauna) ? SpeciesType::Fauna : SpeciesType::Flora;
    result.content = {*groupList, *speciesList, *deleted, *renamed};
    return result;
}

Installed install(SpeciesProvider &species, SpeciesType mode, const Content &content)
{
    const QString modeText = toString(mode);
    const SpeciesCatalog &french = BuiltInSpeciesCatalog::french();
    Installed installed;

    QList<SpeciesGroup> groups;
    for (const SpeciesGroup &group : species.getCustomGroups())
        if (group.type != modeText)
            groups.append(group);
    for (const SpeciesGroup &group : content.groups)
        if (!french.groupById(group.id.value_or(QString()))) {
            groups.append(group);
            ++installed.groups;
        }

    // Species are kept by the group they had before the change; one whose group is gone stays.
    QList<Species> kept;
    for (const Species &custom :
         species.exportUserCustomizations().customSpecies.value_or(QList<Species>())) {
        const std::optional<SpeciesGroup> group = species.getGroupById(custom.groupId);
        if (!group || group->type != modeText)
            kept.append(custom);
    }
    kept += content.species;
    installed.species = int(content.species.size());

    species.setCustomGroups(groups);
    species.setCustomSpecies(kept);
    if (!content.deletedEntries.isEmpty()) {
        species.replaceDeletedEntries(content.deletedEntries);
        species.refreshDeletions();
    }
    UserCustomizations renames;
    renames.renamedItems = content.renamedItems;
    species.importUserCustomizations(renames);
    installed.deletedEntries = int(content.deletedEntries.size());
    installed.renamedItems = int(content.renamedItems.size());
    return installed;
}

} // namespace duvuved::speciescatalogfile
