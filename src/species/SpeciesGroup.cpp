/*
 * Builds, reads, writes and edits group records. makeCustom and fromJson set up the RecordLayout,
 * and apply notes each field it changes. toJson hands all six typed fields to the layout, so a
 * group keeps its member order and unknown members across a read and a write.
 */
#include "SpeciesGroup.h"

#include "RecordJson.h"
#include "base/io/JsonRead.h"

namespace duvuved {

namespace {
using jsonread::member;
using jsonread::text;

using recordjson::kId;
using recordjson::kType;
constexpr const char *kSortOrder = "sortOrder";
constexpr const char *kColor = "color";
using recordjson::kName;
constexpr const char *kDescription = "description";
} // namespace

SpeciesGroup SpeciesGroup::makeCustom(const QString &type, const QString &name,
                                      const QString &description, const QString &color,
                                      int sortOrder)
{
    SpeciesGroup group;
    group.type = type;
    group.name = name;
    group.description = description;
    group.color = color;
    group.sortOrder = sortOrder;
    // No id key is noted yet, so toJson appends id after sortOrder once an id is set.
    group.layout = RecordLayout::ofKeys({kType, kName, kDescription, kColor, kSortOrder});
    return group;
}

std::optional<SpeciesGroup> SpeciesGroup::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    SpeciesGroup group;
    // The id stays absent when it is missing or not text.
    group.id = text(member(value, kId));
    group.type = text(member(value, kType)).value_or(QString());
    // A member that roundedInt cannot read gives order 0.
    group.sortOrder = jsonread::roundedInt(member(value, kSortOrder)).value_or(0);
    group.color = text(member(value, kColor)).value_or(QString());
    group.name = text(member(value, kName)).value_or(QString());
    // Unlike name, this stays optional, so an absent description stays absent and is not written
    // back.
    group.description = text(member(value, kDescription));
    group.layout = RecordLayout::read(value, {kId, kType, kSortOrder, kColor, kName, kDescription});
    return group;
}

nlohmann::ordered_json SpeciesGroup::toJson() const
{
    return layout.write({
        {kId, recordjson::toJson(id)},
        {kType, recordjson::toJson(type)},
        {kSortOrder, nlohmann::ordered_json(sortOrder)},
        {kColor, recordjson::toJson(color)},
        {kName, recordjson::toJson(name)},
        {kDescription, recordjson::toJson(description)},
    });
}

void SpeciesGroup::apply(const SpeciesGroupChanges &changes)
{
    if (changes.type) {
        type = *changes.type;
        layout.note(kType);
    }
    if (changes.name) {
        name = *changes.name;
        layout.note(kName);
    }
    if (changes.description) {
        description = *changes.description;
        layout.note(kDescription);
    }
    if (changes.color) {
        color = *changes.color;
        layout.note(kColor);
    }
    if (changes.sortOrder) {
        sortOrder = *changes.sortOrder;
        layout.note(kSortOrder);
    }
}

} // namespace duvuved
