/*
 * Keeps a record's member order and unknown members in one ordered JSON object. read or ofKeys
 * sets the object up, and note adds placeholders when an edit sets a field. write lays the typed
 * values over a copy of the object.
 */
#include "RecordLayout.h"

namespace duvuved {

RecordLayout RecordLayout::ofKeys(std::initializer_list<std::string_view> keys)
{
    RecordLayout layout;
    for (const std::string_view key : keys)
        layout.note(key);
    return layout;
}

RecordLayout RecordLayout::read(const nlohmann::ordered_json &object,
                                std::initializer_list<std::string_view> knownKeys)
{
    RecordLayout layout;
    if (!object.is_object())
        return layout;
    layout.members = object;
    for (const std::string_view key : knownKeys) {
        const auto it = layout.members.find(std::string(key));
        // Known members become null placeholders, because their values live in typed fields and
        // the slot only marks their position.
        if (it != layout.members.end())
            *it = nullptr;
    }
    return layout;
}

void RecordLayout::note(std::string_view key)
{
    // Resets a non-object value to an empty object before a key is added.
    if (!members.is_object())
        members = nlohmann::ordered_json::object();
    if (!contains(key))
        members[std::string(key)] = nullptr;
}

bool RecordLayout::contains(std::string_view key) const
{
    return members.is_object() && members.contains(std::string(key));
}

std::vector<std::string> RecordLayout::keys() const
{
    std::vector<std::string> result;
    if (members.is_object())
        for (const auto &item : members.items())
            result.push_back(item.key());
    return result;
}

nlohmann::ordered_json RecordLayout::write(std::initializer_list<Field> fields) const
{
    nlohmann::ordered_json object =
        members.is_object() ? members : nlohmann::ordered_json::object();
    for (const auto &[key, value] : fields) {
        const std::string name(key);
        if (value)
            object[name] = *value; // replaces in place, or appends a new member
        else
            object.erase(name);
    }
    return object;
}

} // namespace duvuved
