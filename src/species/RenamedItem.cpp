/*
 * Builds, reads and writes rename records. Each keeps its member order and unknown members in its
 * RecordLayout, so it round-trips through a file.
 */
#include "RenamedItem.h"

#include "RecordJson.h"
#include "base/io/JsonRead.h"

namespace duvuved {

namespace {
using jsonread::member;
using jsonread::text;

using recordjson::kId;
using recordjson::kType;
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
    // Absent or non-text members read as empty text; when the catalog is merged, an empty newName
    // leaves the table name in place.
    item.id = text(member(value, kId)).value_or(QString());
    item.type = text(member(value, kType)).value_or(QString());
    item.newName = text(member(value, kNewName)).value_or(QString());
    item.originalName = text(member(value, kOriginalName)).value_or(QString());
    // The four known keys become placeholders, and other members keep their values for toJson.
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
