/*
 * Turns an ordered JSON value into text with two-space indentation, one member or element per
 * line, and no line feed at the end. appendJsonText walks the value recursively, passing the depth
 * on for indentation, while appendJsonString escapes keys and strings and the number helpers write
 * integers and doubles.
 */
#include "JsonText.h"

#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace duvuved {

namespace {

void appendIndent(std::string &out, int levels)
{
    out.append(size_t(levels) * 2, ' ');
}

template <typename Integer> void appendInteger(std::string &out, Integer value)
{
    // 24 bytes hold any 64-bit integer: the longest, the signed minimum, is 20 characters.
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void appendNumber(std::string &out, double value)
{
    // JSON has no NaN or infinity, so those are written as null.
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    char buffer[kNumberTextCapacity];
    out.append(buffer, writeNumberText(buffer, value));
}

} // namespace

void appendJsonString(std::string &out, const std::string &text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x20 up, UTF-8 multibyte sequences included, pass through unchanged in runs;
        // only quotes, backslashes and control characters end a run.
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text, plainStart, i - plainStart);
        plainStart = i + 1;
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            out.append("\\u00");
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xf]);
        }
    }
    // Copies the run after the last escaped byte, or the whole text when none was escaped.
    out.append(text, plainStart, std::string::npos);
    out.push_back('"');
}

void appendJsonText(std::string &out, const nlohmann::ordered_json &value, int indent)
{
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case Type::object: {
        // Empty objects and arrays stay on one line as {} and [].
        if (value.empty()) {
            out.append("{}");
            return;
        }
        out.append("{\n");
        bool first = true;
        // For ordered_json, items() follows insertion order. An object {"a":[1]} comes out on five
        // lines: {, then "a": [ at two spaces, 1 at four, ] at two, and }.
        for (const auto &[key, member] : value.items()) {
            if (!first)
                out.append(",\n");
            first = false;
            appendIndent(out, indent + 1);
            appendJsonString(out, key);
            out.append(": ");
            appendJsonText(out, member, indent + 1);
        }
        out.push_back('\n');
        appendIndent(out, indent);
        out.push_back('}');
        return;
    }
    case Type::array: {
        if (value.empty()) {
            out.append("[]");
            return;
        }
        out.append("[\n");
        bool first = true;
        for (const auto &element : value) {
            if (!first)
                out.append(",\n");
            first = false;
            appendIndent(out, indent + 1);
            appendJsonText(out, element, indent + 1);
        }
        out.push_back('\n');
        appendIndent(out, indent);
        out.push_back(']');
        return;
    }
    case Type::string:
        appendJsonString(out, value.get_ref<const std::string &>());
        return;
    case Type::boolean:
        out.append(value.get<bool>() ? "true" : "false");
        return;
    case Type::number_integer:
        appendInteger(out, value.get<nlohmann::ordered_json::number_integer_t>());
        return;
    case Type::number_unsigned:
        appendInteger(out, value.get<nlohmann::ordered_json::number_unsigned_t>());
        return;
    case Type::number_float:
        appendNumber(out, value.get<double>());
        return;
    case Type::null:
    case Type::binary:
    case Type::discarded:
        // Null, and the kinds JSON text cannot hold, are written as null.
        out.append("null");
        return;
    }
}

std::string jsonText(const nlohmann::ordered_json &value)
{
    std::string out;
    appendJsonText(out, value, 0);
    return out;
}

} // namespace duvuved
