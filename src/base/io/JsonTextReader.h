#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace duvuved {

// Bounds on what a JSON text from outside may ask of the reader. Nesting is bounded because
// copying, comparing and writing values recurse; the size, the value count and the memory the
// document takes bound the time and memory of reading.
//
// The memory bound is what keeps a text of many small values (thousands of empty strings or
// lists on a line) from taking twenty or thirty times its own size: the document may take at
// most `memoryPerByte` bytes for each byte of text, plus `memoryAllowance`. Reading stops as
// soon as that is passed, before the rest of the text is looked at.
struct JsonReadLimits
{
    int maxDepth = 64;
    size_t maxBytes = size_t(128) << 20;
    size_t maxValues = 4'000'000;
    size_t memoryPerByte = 3;
    size_t memoryAllowance = size_t(16) << 20;

    // The memory a document read from `textBytes` bytes of text may take.
    size_t memoryBudget(size_t textBytes) const;
};

struct JsonReadError
{
    enum class Kind {
        Syntax,           // not JSON text, or not UTF-8
        NumberOutOfRange, // a number beyond the range of a double
        TooDeep,          // nested deeper than maxDepth
        TooLarge,         // more than maxBytes, maxValues or the memory budget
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

// The memory the reader counts for `value` once read: what its strings, lists and objects take
// on the heap. A writer compares it with JsonReadLimits::memoryBudget to know, before writing,
// whether its text will read back.
size_t jsonDocumentMemory(const nlohmann::ordered_json &value);

} // namespace duvuved
