/*
 * A JSON value is written by appendValue, which recurses through arrays and objects and hands
 * strings, integers and other numbers to their own writers. Every writer emits through the put
 * overloads, so one template body fills either a std::string or a QByteArray. The public functions
 * only choose the buffer type, and jsonText starts from a fresh string at indentation 0.
 */
#include "JsonText.h"

#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace duvuved {

namespace {

// The writer serves both std::string and QByteArray through these few operations.
void put(std::string &out, const char *data, size_t size)
{
    out.append(data, size);
}

void put(QByteArray &out, const char *data, size_t size)
{
    out.append(data, qsizetype(size));
}

template <typename Out> void put(Out &out, const char *text)
{
    put(out, text, std::char_traits<char>::length(text));
}

template <typename Out> void appendIndent(Out &out, int levels)
{
    static constexpr char spaces[] = "                                ";
    // Indentation is copied from a fixed run of 32 spaces in chunks. Ten levels need 20 spaces in
    // one chunk; twenty levels need 40, written as 32 and then 8.
    for (size_t left = size_t(levels) * 2; left > 0;) {
        const size_t step = std::min(left, sizeof spaces - 1);
        put(out, spaces, step);
        left -= step;
    }
}

template <typename Out, typename Integer> void appendInteger(Out &out, Integer value)
{
    // 24 bytes hold any 64-bit integer with its sign, so to_chars always has room and its end
    // pointer gives the length.
    char buffer[24];
    put(out, buffer, size_t(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
}

template <typename Out> void appendNumber(Out &out, double value)
{
    if (!std::isfinite(value)) {
        put(out, "null");
        return;
    }
    // writeNumberText returns the end of what it wrote, and the buffer takes the capacity
    // NumberText.h gives for any finite double.
    char buffer[kNumberTextCapacity];
    put(out, buffer, size_t(writeNumberText(buffer, value) - buffer));
}

template <typename Out> void appendString(Out &out, const std::string &text)
{
    static constexpr char hex[] = "0123456789abcdef";
    put(out, "\"", 1);
    // Runs of bytes that need no escape are copied whole, from plainStart up to the next byte that
    // does. Bytes of 0x20 and above pass through unchanged, UTF-8 sequences included. For a"b the
    // writer puts a, then \", then the trailing b after the loop.
    size_t plainStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        put(out, text.data() + plainStart, i - plainStart);
        plainStart = i + 1;
        switch (c) {
        case '"':
            put(out, "\\\"");
            break;
        case '\\':
            put(out, "\\\\");
            break;
        case '\b':
            put(out, "\\b");
            break;
        case '\f':
            put(out, "\\f");
            break;
        case '\n':
            put(out, "\\n");
            break;
        case '\r':
            put(out, "\\r");
            break;
        case '\t':
            put(out, "\\t");
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf]};
            put(out, escaped, sizeof escaped);
        }
        }
    }
    put(out, text.data() + plainStart, text.size() - plainStart);
    put(out, "\"", 1);
}

template <typename Out> void appendValue(Out &out, const nlohmann::ordered_json &value, int indent)
{
    using Type = nlohmann::ordered_json::value_t;
    switch (value.type()) {
    case Type::object: {
        if (value.empty()) {
            put(out, "{}");
            return;
        }
        // A comma goes before every member but the first, so the last one has no trailing comma.
        // Each member sits at indent + 1, and its value follows ": " on the same line, so a nested
        // value's first line takes no indentation of its own. The closing brace returns to
        // `indent`.
        put(out, "{\n");
        bool first = true;
        for (const auto &[key, member] : value.items()) {
            if (!first)
                put(out, ",\n");
            first = false;
            appendIndent(out, indent + 1);
            appendString(out, key);
            put(out, ": ");
            appendValue(out, member, indent + 1);
        }
        put(out, "\n", 1);
        appendIndent(out, indent);
        put(out, "}", 1);
        return;
    }
    case Type::array: {
        if (value.empty()) {
            put(out, "[]");
            return;
        }
        put(out, "[\n");
        bool first = true;
        for (const auto &element : value) {
            if (!first)
                put(out, ",\n");
            first = false;
            appendIndent(out, indent + 1);
            appendValue(out, element, indent + 1);
        }
        put(out, "\n", 1);
        appendIndent(out, indent);
        put(out, "]", 1);
        return;
    }
    case Type::string:
        appendString(out, value.get_ref<const std::string &>());
        return;
    case Type::boolean:
        put(out, value.get<bool>() ? "true" : "false");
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
    // A binary or discarded value has no JSON text, so it is written as null like a real null.
    case Type::null:
    case Type::binary:
    case Type::discarded:
        put(out, "null");
        return;
    }
}

} // namespace

void appendJsonString(std::string &out, const std::string &text)
{
    appendString(out, text);
}

void appendJsonString(QByteArray &out, const std::string &text)
{
    appendString(out, text);
}

void appendJsonText(std::string &out, const nlohmann::ordered_json &value, int indent)
{
    appendValue(out, value, indent);
}

void appendJsonText(QByteArray &out, const nlohmann::ordered_json &value, int indent)
{
    appendValue(out, value, indent);
}

std::string jsonText(const nlohmann::ordered_json &value)
{
    std::string out;
    appendValue(out, value, 0);
    return out;
}

} // namespace duvuved
