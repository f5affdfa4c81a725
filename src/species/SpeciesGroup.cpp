#include "SpeciesGroup.h"

#include "RecordJson.h"

namespace duvuved {

namespace {
constexpr const char *kId = "id";
constexpr const char *kType = "type";
constexpr const char *kSortOrder = "sortOrder";
constexpr const char *kColor = "color";
constexpr const char *kName = "name";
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
    group.layout = RecordLayout::ofKeys({kType, kName, kDescription, kColor, kSortOrder});
    return group;
}

std::optional<SpeciesGroup> SpeciesGroup::fromJson(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    SpeciesGroup group;
    group.id = recordjson::text(value, kId);
    group.type = recordjson::text(value, kType).value_or(QString());
    group.sortOrder = recordjson::integer(value, kSortOrder).value_or(0);
    group.color = recordjson::text(value, kColor).value_or(QString());
    group.name = recordjson::text(value, kName).value_or(QString());
    group.description = recordjson::text(value, kDescription);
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
