#include "JsonTextReader.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace duvuved {

namespace {

using Json = nlohmann::ordered_json;
using Members = Json::object_t::Container;
// The members of an object while it is read. Their keys are not const, so the list grows and
// is handed over by moving its members, where a list of the object's own kind would copy each
// member whole, with all it holds, every time it grew.
using Gathered = std::vector<std::pair<std::string, Json>>;

// Objects this large look their keys up in a hash table; smaller ones by a short scan.
constexpr size_t kIndexedObjectSize = 16;
// Strings this long are taken from the reader's buffer rather than copied.
constexpr size_t kMovedString = size_t(1) << 16;
// nlohmann reports a number beyond the double range with this exception id.
constexpr int kNumberOverflowId = 406;

// What the allocator takes for a block of `bytes`: a header of 8 bytes, rounded up to 16, and
// never less than 32.
constexpr size_t heapBlock(size_t bytes)
{
    return std::max<size_t>(32, (bytes + 8 + 15) & ~size_t(15));
}

// A string holds this many characters inside itself before it needs a block of its own.
const size_t kInlineString = std::string().capacity();

size_t keyMemory(const std::string &key)
{
    return sizeof(Members::value_type) +
           (key.size() > kInlineString ? heapBlock(key.size() + 1) : 0);
}

// What a value takes on the heap itself, apart from its slot in its parent and its elements.
size_t ownMemory(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string: {
        const size_t length = value.get_ref<const Json::string_t &>().size();
        return heapBlock(sizeof(Json::string_t)) +
               (length > kInlineString ? heapBlock(length + 1) : 0);
    }
    case Json::value_t::array:
        return heapBlock(sizeof(Json::array_t));
    case Json::value_t::object:
        return heapBlock(sizeof(Json::object_t));
    default:
        return 0;
    }
}

size_t contentMemory(const Json &value)
{
    size_t total = ownMemory(value);
    if (value.is_array()) {
        for (const Json &element : value)
            total += sizeof(Json) + contentMemory(element);
    } else if (value.is_object()) {
        for (const auto &[key, member] : value.get_ref<const Json::object_t &>())
            total += keyMemory(key) + contentMemory(member);
    }
    return total;
}

// The members of a large object by key: a table of member numbers probed by the key's hash,
// holding no copy of the keys, so it takes a few bytes per member while the object is read.
class MemberIndex
{
public:
    std::optional<size_t> find(const Gathered &members, std::string_view key) const
    {
        if (m_slots.empty())
            return std::nullopt;
        const size_t mask = m_slots.size() - 1;
        for (size_t at = std::hash<std::string_view>{}(key)&mask; m_slots[at] != 0;
             at = (at + 1) & mask)
            if (members[m_slots[at] - 1].first == key)
                return m_slots[at] - 1;
        return std::nullopt;
    }

    // Takes in the last member, and every earlier one the first time.
    void add(const Gathered &members)
    {
        if (members.size() * 2 > m_slots.size()) {
            m_slots.assign(std::max<size_t>(64, m_slots.size() * 2), 0);
            for (size_t i = 0; i < members.size(); ++i)
                insert(members, i);
        } else {
            insert(members, members.size() - 1);
        }
    }

private:
    void insert(const Gathered &members, size_t number)
    {
        const size_t mask = m_slots.size() - 1;
        size_t at = std::hash<std::string_view>{}(members[number].first) & mask;
        while (m_slots[at] != 0)
            at = (at + 1) & mask;
        m_slots[at] = number + 1;
    }

    std::vector<size_t> m_slots; // member number + 1; 0 is a free slot
};

// Builds the document from the parser's events. The library's own builder checks every key
// of an order-keeping object against all earlier keys, which takes quadratic time on an object
// with many members; this one keeps large objects indexed. It also bounds the nesting and the
// number of values and the memory they take as they come, before any of them is built. Strings
// and lists are held at their exact size, as jsonDocumentMemory counts them.
class DocumentBuilder
{
public:
    DocumentBuilder(Json &root, const JsonReadLimits &limits, size_t memoryBudget)
        : m_root(root), m_limits(limits), m_memoryBudget(memoryBudget)
    {
    }

    std::optional<JsonReadError> error;

    bool null() { return place(Json(nullptr)) != nullptr; }
    bool boolean(bool value) { return place(Json(value)) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return place(Json(value)) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return place(Json(value)) != nullptr; }
    bool number_float(Json::number_float_t value, const std::string &)
    {
        return place(Json(value)) != nullptr;
    }
    // A short string is copied rather than moved: the copy has the string's size, the reader's
    // buffer may be far larger. A long one is moved: a copy would hold it twice at once, and
    // the buffer's room beyond its size is at most what the string itself takes.
    bool string(std::string &value)
    {
        if (value.size() >= kMovedString)
            return place(Json(std::move(value))) != nullptr;
        return place(Json(value)) != nullptr;
    }
    bool binary(Json::binary_t &) { return fail(JsonReadError::Kind::Syntax, "binary value"); }

    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string &name)
    {
        Frame &top = m_stack.back();
        Gathered &members = m_gathered[m_stack.size() - 1];
        std::optional<size_t> found;
        if (members.size() >= kIndexedObjectSize) {
            found = top.index.find(members, name);
        } else {
            for (size_t i = 0; i < members.size() && !found; ++i)
                if (members[i].first == name)
                    found = i;
        }
        if (found) {
            top.pending = &members[*found].second;
            return true;
        }
        if (!charge(keyMemory(name)))
            return false;
        members.emplace_back(name, nullptr);
        if (members.size() >= kIndexedObjectSize)
            top.index.add(members);
        top.pending = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string &,
                     const nlohmann::detail::exception &exception)
    {
        error =
            JsonReadError{exception.id == kNumberOverflowId ? JsonReadError::Kind::NumberOutOfRange
                                                            : JsonReadError::Kind::Syntax,
                          1, 1, exception.what()};
        m_errorPosition = position;
        return false;
    }

    size_t errorPosition() const { return m_errorPosition; }

private:
    struct Frame
    {
        Json *container = nullptr;
        Json *pending = nullptr; // in an object: the place of the value of the key just read
        MemberIndex index;       // used once the object has kIndexedObjectSize members
    };

    bool fail(JsonReadError::Kind kind, const char *detail)
    {
        error = JsonReadError{kind, 0, 0, detail};
        return false;
    }

    bool charge(size_t bytes)
    {
        m_memory += bytes;
        if (m_memory > m_memoryBudget)
            return fail(JsonReadError::Kind::TooLarge, "more values than the text's size allows");
        return true;
    }

    // Stores a finished value where it belongs and returns its place, or null past a bound.
    Json *place(Json &&value)
    {
        if (++m_values > m_limits.maxValues) {
            fail(JsonReadError::Kind::TooLarge, "too many values");
            return nullptr;
        }
        // A member's slot was counted with its key.
        const bool inObject = !m_stack.empty() && m_stack.back().container->is_object();
        if (!charge((inObject ? 0 : sizeof(Json)) + ownMemory(value)))
            return nullptr;
        if (m_stack.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Frame &top = m_stack.back();
        if (top.container->is_array()) {
            auto &elements = top.container->get_ref<Json::array_t &>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        Json *slot = std::exchange(top.pending, nullptr);
        *slot = std::move(value);
        return slot;
    }

    bool open(Json::value_t type)
    {
        if (m_stack.size() >= size_t(std::max(m_limits.maxDepth, 0)))
            return fail(JsonReadError::Kind::TooDeep, "nested too deeply");
        Json *container = place(Json(type));
        if (!container)
            return false;
        m_stack.push_back(Frame{container, nullptr, {}});
        if (m_gathered.size() < m_stack.size())
            m_gathered.emplace_back();
        return true;
    }

    // A finished list gives back the room its growth left over; a finished object takes its
    // members, moved, into a list of their exact number.
    bool close()
    {
        Json &container = *m_stack.back().container;
        if (container.is_array()) {
            container.get_ref<Json::array_t &>().shrink_to_fit();
        } else {
            Gathered &gathered = m_gathered[m_stack.size() - 1];
            auto &members = static_cast<Members &>(container.get_ref<Json::object_t &>());
            members.reserve(gathered.size());
            for (auto &[name, value] : gathered)
                members.emplace_back(std::move(name), std::move(value));
            gathered.clear(); // keeps its room for the next object at this depth
        }
        m_stack.pop_back();
        return true;
    }

    Json &m_root;
    const JsonReadLimits &m_limits;
    const size_t m_memoryBudget;
    std::vector<Frame> m_stack;
    // The members of the object open at each depth, gathered until it closes.
    std::vector<Gathered> m_gathered;
    size_t m_values = 0;
    size_t m_memory = 0;
    size_t m_errorPosition = 0;
};

// Line and column (in bytes) of the byte at `offset`.
void locate(std::string_view text, size_t offset, JsonReadError &error)
{
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    error.line = 1 + size_t(std::count(before.begin(), before.end(), '\n'));
    const size_t lineStart = before.rfind('\n');
    error.column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
}

// The least memory a document of `text` takes, from its commas and colons outside strings,
// counted in one pass over the bytes, far quicker than building anything. Each colon is an
// object member (taking at least its slot); each comma separates two members or two list
// elements, and a comma not between members is one more list element (taking at least a
// Json). A key repeated in one object is counted though it takes nothing: no file the program
// writes repeats a key.
size_t leastDocumentMemory(std::string_view text)
{
    size_t commas = 0;
    size_t colons = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',') {
            ++commas;
        } else if (c == ':') {
            ++colons;
        }
    }
    const size_t elements = commas > colons ? commas - colons : 0;
    return colons * sizeof(Members::value_type) + elements * sizeof(Json);
}

} // namespace

size_t JsonReadLimits::memoryBudget(size_t textBytes) const
{
    const size_t most = std::numeric_limits<size_t>::max();
    if (memoryPerByte != 0 && textBytes > (most - memoryAllowance) / memoryPerByte)
        return most;
    return memoryAllowance + memoryPerByte * textBytes;
}

size_t jsonDocumentMemory(const Json &value)
{
    return sizeof(Json) + contentMemory(value);
}

JsonReadResult readJsonText(std::string_view text, const JsonReadLimits &limits)
{
    JsonReadResult result;
    if (text.size() > limits.maxBytes) {
        result.error = JsonReadError{JsonReadError::Kind::TooLarge, 0, 0, "text too large"};
        return result;
    }
    // A text of millions of tiny values (empty strings, zeros, empty lists, small objects) is
    // refused from a count of them before any is built: building them first would take
    // seconds and hundreds of megabytes only to be thrown away.
    const size_t budget = limits.memoryBudget(text.size());
    if (leastDocumentMemory(text) > budget) {
        result.error = JsonReadError{JsonReadError::Kind::TooLarge, 0, 0,
                                     "more values than the text's size allows, counted before "
                                     "reading"};
        return result;
    }
    Json document;
    DocumentBuilder builder(document, limits, budget);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                                 true, false);
    } catch (const std::bad_alloc &) {
        builder.error = JsonReadError{JsonReadError::Kind::TooLarge, 0, 0, "out of memory"};
    } catch (const std::exception &exception) {
        builder.error = JsonReadError{JsonReadError::Kind::Syntax, 0, 0, exception.what()};
    }
    if (parsed && !builder.error) {
        result.value = std::move(document);
        return result;
    }
    result.error =
        builder.error.value_or(JsonReadError{JsonReadError::Kind::Syntax, 0, 0, "unreadable text"});
    if (result.error->kind == JsonReadError::Kind::Syntax ||
        result.error->kind == JsonReadError::Kind::NumberOutOfRange)
        locate(text, builder.errorPosition() > 0 ? builder.errorPosition() - 1 : 0, *result.error);
    return result;
}

} // namespace duvuved
