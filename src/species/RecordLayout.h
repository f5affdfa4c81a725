#pragma once

#include <QStringList>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace duvuved {

// The members of a catalog record in the order they came, so that a record read from a file is
// written back exactly as it was, members this program does not know included.
//
// `members` is a JSON object: a member whose value the record keeps in a typed field holds a
// null placeholder that only marks its position; any other member keeps its value untouched.
// Writing starts from this object, fills each typed field into its place, drops optional fields
// that hold no value and appends typed fields that have no place yet (so an update keeps the
// record's keys in place and adds new ones at the end).
struct RecordLayout
{
    nlohmann::ordered_json members = nlohmann::ordered_json::object();

    // A layout of the given keys, in this order, all of them typed fields.
    static RecordLayout ofKeys(std::initializer_list<std::string_view> keys);
    // The layout of `object` (a JSON object) whose typed fields are `knownKeys`.
    static RecordLayout read(const nlohmann::ordered_json &object,
                             std::initializer_list<std::string_view> knownKeys);

    // Adds a placeholder for `key` at the end unless the key has a place already.
    void note(std::string_view key);
    bool contains(std::string_view key) const;
    // The member names in order.
    std::vector<std::string> keys() const;

    // One typed field for `write`: its key and its JSON value, none for an absent optional.
    using Field = std::pair<std::string_view, std::optional<nlohmann::ordered_json>>;
    // The record as a JSON object: typed fields in their places (new ones appended in the
    // order given), other members as they came.
    nlohmann::ordered_json write(std::initializer_list<Field> fields) const;

    bool operator==(const RecordLayout &) const = default;
};

} // namespace duvuved
