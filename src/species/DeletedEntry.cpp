#include "DeletedEntry.h"

#include "RecordJson.h"

namespace duvuved {

namespace {
constexpr const char *kId = "id";
constexpr const char *kType = "type";
constexpr const char *kName = "name";
constexpr const char *kDeletedAt = "deletedAt";
} // namespace

DeletedEntry DeletedEntry::make(const QString &id, const QString &type, const QString &name,
                                const QString &deletedAt)
{
    return {id, type, name, deletedAt, RecordLayout::ofKeys({kId, kType, kName, kDeletedAt})};
}

std::optional<DeletedEntry> DeletedEntry::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    DeletedEntry entry;
    entry.id = recordjson::text(value, kId).value_or(QString());
    entry.type = recordjson::text(value, kType).value_or(QString());
    entry.name = recordjson::text(value, kName).value_or(QString());
    entry.deletedAt = recordjson::text(value, kDeletedAt).value_or(QString());
    entry.layout = RecordLayout::read(value, {kId, kType, kName, kDeletedAt});
    return entry;
}

nlohmann::ordered_json DeletedEntry::toJson() const
{
    return layout.write({
        {kId, recordjson::toJson(id)},
        {kType, recordjson::toJson(type)},
        {kName, recordjson::toJson(name)},
        {kDeletedAt, recordjson::toJson(deletedAt)},
    });
}

} // namespace duvuved
