#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace duvuved {

// Bounds on what a JSON text from outside may ask of the reader. Nesting is bounded because
// copying, comparing and writing values recurse; the size and the value count bound the memory
// the document takes.
struct JsonReadLimits
{
    int maxDepth = 64;
    size_t maxBytes = size_t(128) << 20;
    size_t maxValues = 4'000'000;
};

struct JsonReadError
{
    enum class Kind {
        Syntax,           // not JSON text, or not UTF-8
        NumberOutOfRange, // a number beyond the range of a double
        TooDeep,          // nested deeper than maxDepth
        TooLarge,         // more than maxBytes or maxValues
    };
    Kind kind = Kind::Syntax;
    // Where the reader stopped: 1-based line, and 1-based column counted in bytes.
    size_t line = 1;
    size_t column = 1;
    std::string detail; // the JSON library's own text, for the diagnostic log

    bool operator==(const JsonReadError &) const = default;
};

struct JsonReadResult
{
    nlohmann::ordered_json value; // null when reading failed
    std::optional<JsonReadError> error;

    bool ok() const { return !error.has_value(); }
};

// Reads one JSON value from UTF-8 text (a leading byte-order mark is skipped), keeping the
// members of objects in the order they come. A key given twice keeps its first place and its
// last value. Never throws: every fault of the text, and every bound passed, is an error.
// Time and memory are linear in the text, however the text is made.
JsonReadResult readJsonText(std::string_view text, const JsonReadLimits &limits = {});

} // namespace duvuved
