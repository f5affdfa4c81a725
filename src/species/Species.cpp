/*
 * Builds, reads, writes and edits species records. Each path keeps the RecordLayout in step with
 * the typed fields, so a record written back keeps its member order.
 */
#include "Species.h"

#include "RecordJson.h"
#include "base/io/JsonRead.h"

namespace duvuved {

namespace {
using jsonread::member;
using jsonread::text;

using recordjson::kId;
constexpr const char *kGroupId = "groupId";
using recordjson::kName;
} // namespace

Species Species::makeCustom(const QString &name, const QString &groupId)
{
    Species species;
    species.name = name;
    species.groupId = groupId;
    // No id key is noted here, so toJson appends id after name and groupId once an id is set.
    species.layout = RecordLayout::ofKeys({kName, kGroupId});
    return species;
}

std::optional<Species> Species::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    Species species;
    // The id stays absent when it is missing or not text, unlike groupId and name, which fall back
    // to empty text.
    species.id = text(member(value, kId));
    species.groupId = text(member(value, kGroupId)).value_or(QString());
    species.name = text(member(value, kName)).value_or(QString());
    species.layout = RecordLayout::read(value, {kId, kGroupId, kName});
    return species;
}

nlohmann::ordered_json Species::toJson() const
{
    return layout.write({
        {kId, recordjson::toJson(id)},
        {kGroupId, recordjson::toJson(groupId)},
        {kName, recordjson::toJson(name)},
    });
}

void Species::apply(const SpeciesChanges &changes)
{
    if (changes.name) {
        name = *changes.name;
        // Noting the key keeps an existing member in its place and appends a missing one at the
        // end.
        layout.note(kName);
    }
    if (changes.groupId) {
        groupId = *changes.groupId;
        layout.note(kGroupId);
    }
}

} // namespace duvuved
