#include "RenamedItem.h"

#include "RecordJson.h"

namespace duvuved {

namespace {
constexpr const char *kId = "id";
constexpr const char *kType = "type";
constexpr const char *kNewName = "newName";
constexpr const char *kOriginalName = "originalName";
} // namespace

RenamedItem RenamedItem::make(const QString &id, const QString &type, const QString &newName,
                              const QString &originalName)
{
    return {id, type, newName, originalName,
            RecordLayout::ofKeys({kId, kType, kNewName, kOriginalName})};
}

std::optional<RenamedItem> RenamedItem::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    RenamedItem item;
    item.id = recordjson::text(value, kId).value_or(QString());
    item.type = recordjson::text(value, kType).value_or(QString());
    item.newName = recordjson::text(value, kNewName).value_or(QString());
    item.originalName = recordjson::text(value, kOriginalName).value_or(QString());
    item.layout = RecordLayout::read(value, {kId, kType, kNewName, kOriginalName});
    return item;
}

nlohmann::ordered_json RenamedItem::toJson() const
{
    return layout.write({
        {kId, recordjson::toJson(id)},
        {kType, recordjson::toJson(type)},
        {kNewName, recordjson::toJson(newName)},
        {kOriginalName, recordjson::toJson(originalName)},
    });
}

} // namespace duvuved
