#pragma once

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <string>

namespace duvuved {

// The text of a JSON value as the program writes its files: members in the value's own order,
// two spaces of indentation per level, one member or element per line, "key": value with one
// space after the colon, empty objects and arrays as {} and [], line feeds only and none after
// the last closing bracket. Strings are written as they are (UTF-8) with only the quote, the
// backslash and control characters escaped. Numbers are written by numberText, integers as
// plain decimals; a number that is not finite is written as null, since JSON has no text for it.
std::string jsonText(const nlohmann::ordered_json &value);

// Appends the text of `value` to `out`, its first line indented by nothing and its further
// lines by `indent` levels. Large files are written straight into the caller's buffer.
void appendJsonText(std::string &out, const nlohmann::ordered_json &value, int indent = 0);
void appendJsonText(QByteArray &out, const nlohmann::ordered_json &value, int indent = 0);

// Appends `text` as a JSON string literal with its quotes.
void appendJsonString(std::string &out, const std::string &text);
void appendJsonString(QByteArray &out, const std::string &text);

} // namespace duvuved
