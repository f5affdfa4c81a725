/*
 * Builds, reads and writes deletion records. make and fromJson set up a RecordLayout next to the
 * typed fields. toJson hands those fields to the layout, so a record read from a file is written
 * back in its own member order with its unknown members kept.
 */
#include "DeletedEntry.h"

#include "RecordJson.h"
#include "base/io/JsonRead.h"

namespace duvuved {

namespace {
using jsonread::member;
using jsonread::text;

using recordjson::kId;
using recordjson::kType;
using recordjson::kName;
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
    // An absent or non-text member becomes empty text, so fromJson never fails on an object.
    entry.id = text(member(value, kId)).value_or(QString());
    entry.type = text(member(value, kType)).value_or(QString());
    entry.name = text(member(value, kName)).value_or(QString());
    entry.deletedAt = text(member(value, kDeletedAt)).value_or(QString());
    // The four known keys become null placeholders, and any other member keeps its value for
    // toJson.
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
