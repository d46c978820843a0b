/*
 * Turns cell texts and parsed JSON values into typed results. The readers over a map and key first
 * reduce the value to its cell text through ValueText, then hand it to the plain text reader, so a
 * number and a string holding the same digits read alike. The list readers work the same way
 * through ElementTexts, after ToArray has parsed a whole text or ListAt has found the list in a
 * map. Nothing is kept between calls.
 */
#include "config/c_parse.hpp"

#include "config/number_text.hpp"
#include "config/parser.hpp"
#include "config/utf.hpp"
#include "platform/core/math.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace Cfg::H {
namespace {

// Shared by the list readers that convert their elements. A null `list` gives an empty result, and
// since ElementTexts drops nested lists and maps, the result can be shorter than the list.
template <class T, class Read>
std::vector<T> ReadEach(const JsonList* list, Read read) {
    std::vector<T> result;
    if (!list) return result;
    for (const std::string& text : CParse::ElementTexts(*list)) result.push_back(read(text));
    return result;
}

}  // namespace

int CParse::ReadIntegerAlt(std::string_view s, int idx, int len) {
    if (idx < 0 || len <= 0) return 0;
    // `idx` counts UTF-16 units while the view is indexed in bytes, so after a non-ASCII character
    // the two differ and the offset has to be looked up.
    std::optional<std::size_t> start = Utf::ByteOffset(s, static_cast<std::size_t>(idx));
    if (!start || *start >= s.size()) return 0;
    // Only digits are read, one byte and one UTF-16 unit each: `len` bounds bytes as well.
    std::size_t end = std::min(s.size(), *start + static_cast<std::size_t>(len));
    std::uint32_t value = 0;
    // Stops at the first non-digit: "12a4" from 0 gives 12. A run of 4294967297 wraps to 1.
    for (std::size_t i = *start; i < end && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(s[i] - '0');
    }
    return static_cast<int>(value);
}

std::string CParse::ReadString(std::string_view o) { return std::string(Utf::Trim(o)); }

int CParse::ReadInteger(std::string_view s) {
    if (s.empty()) return 0;
    // The integer reading comes first because a float cannot hold every int: 16777217 would become
    // 16777216. "2.9" fails here and is cut to 2 below.
    if (auto i = NumberText::ParseInt32(s)) return *i;
    if (auto f = NumberText::ParseFloat(s)) return Platform::TruncateToInt(*f);
    return 0;
}

std::vector<std::string> CParse::ReadArrString(std::string_view s) {
    std::optional<JsonList> list = ToArray(s);
    return list ? ElementTexts(*list) : std::vector<std::string>{};
}

std::vector<std::string> CParse::ElementTexts(const JsonList& list) {
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const JsonValue& element : list) {
        // A null keeps its place as "", so later elements keep their positions; a skipped nested
        // value moves them one forward.
        if (element.IsNull()) {
            texts.emplace_back();
        } else if (std::optional<std::string> text = element.Text()) {
            texts.push_back(std::move(*text));
        }
    }
    return texts;
}

const JsonValue* CParse::Lookup(const JsonMap* o, std::string_view key) {
    return o ? o->Find(std::string(key)) : nullptr;
}

const JsonList* CParse::ListAt(const JsonMap* o, std::string_view key) {
    const JsonValue* value = Lookup(o, key);
    return value ? value->AsList() : nullptr;
}

std::string CParse::ValueText(const JsonMap* o, std::string_view key) {
    const JsonValue* value = Lookup(o, key);
    // A missing key and an empty string look the same from here on, which is how the typed readers
    // reach their zero value.
    return value ? value->Text().value_or(std::string()) : std::string();
}

// Unlike the one-argument ReadString, this does not trim: white space inside the JSON string is
// kept.
std::string CParse::ReadString(const JsonMap* o, std::string_view key) { return ValueText(o, key); }

int CParse::ReadInteger(const JsonMap* o, std::string_view key) { return ReadInteger(ValueText(o, key)); }

std::int64_t CParse::ReadLong(std::string_view s) {
    // Integers are tried first since a double is exact only up to 2^53; larger ids or counters
    // would lose their last digits.
    if (auto i = NumberText::ParseInt64(s)) return *i;
    if (auto d = NumberText::ParseDouble(s)) return Platform::TruncateSaturating<std::int64_t>(*d);
    return 0;
}

std::int64_t CParse::ReadLong(const JsonMap* o, std::string_view key) { return ReadLong(ValueText(o, key)); }

float CParse::ReadFloat(std::string_view s) { return NumberText::ParseFloat(s).value_or(0.0f); }

float CParse::ReadFloat(const JsonMap* o, std::string_view key) { return ReadFloat(ValueText(o, key)); }

double CParse::ReadDouble(std::string_view s) { return NumberText::ParseDouble(s).value_or(0.0); }

double CParse::ReadDouble(const JsonMap* o, std::string_view key) { return ReadDouble(ValueText(o, key)); }

bool CParse::ReadBoolean(std::string_view s) {
    std::string_view word = Utf::Trim(s);
    // The length check keeps the loop's indexing within `word`, and rejects "1" and "yes", which
    // read as false.
    if (word.size() != 4) return false;
    constexpr std::string_view kTrue = "true";
    for (std::size_t i = 0; i < 4; ++i) {
        char c = word[i];
        // Folding case matters for JSON booleans too: ValueText hands them over as "True" or
        // "False".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kTrue[i]) return false;
    }
    return true;
}

bool CParse::ReadBoolean(const JsonMap* o, std::string_view key) { return ReadBoolean(ValueText(o, key)); }

std::vector<int> CParse::ReadArrayI(const JsonMap* o, std::string_view key) {
    return ReadEach<int>(ListAt(o, key), [](const std::string& text) { return ReadInteger(text); });
}

std::vector<float> CParse::ReadArrayF(const JsonMap* o, std::string_view key) {
    return ReadEach<float>(ListAt(o, key), [](const std::string& text) { return ReadFloat(text); });
}

std::vector<std::string> CParse::ReadArrayS(const JsonMap* o, std::string_view key) {
    const JsonList* list = ListAt(o, key);
    return list ? ElementTexts(*list) : std::vector<std::string>{};
}

std::optional<JsonList> CParse::ToArray(std::string_view s) {
    // These two exact texts never reach the parser. Callers in this class turn the missing list
    // into an empty vector.
    if (s.empty() || s == EMPTY_JSON_ARRAY) return std::nullopt;
    JsonValue value = Parser::Parse(s);
    // `value` is local, so its list can be moved out instead of copied.
    if (auto* list = std::get_if<JsonList>(&value.value)) return std::move(*list);
    return std::nullopt;
}

std::vector<int> CParse::ReadArrInt(std::string_view s) {
    std::optional<JsonList> list = ToArray(s);
    std::vector<int> result;
    if (!list) return result;
    for (const std::string& text : ElementTexts(*list)) {
        std::optional<std::int32_t> i = NumberText::ParseInt32(text);
        // Stricter than ReadArrayI, which reads such an element through ReadInteger and may cut or
        // zero it. One bad element discards the values read before it; nested lists and maps were
        // already dropped and do not throw.
        if (!i) throw std::invalid_argument("List element is no integer: \"" + text + "\"");
        result.push_back(*i);
    }
    return result;
}

std::vector<float> CParse::ReadArrFloat(std::string_view s) {
    std::optional<JsonList> list = ToArray(s);
    // The pointer leads into the local `list`, which outlives the call.
    return ReadEach<float>(list ? &*list : nullptr, [](const std::string& text) { return ReadFloat(text); });
}

std::optional<JsonMap> CParse::ToMap(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // Errors from the parser pass through to the caller; only a text that parses to something
    // other than a map gives nothing.
    JsonValue value = Parser::Parse(s);
    if (auto* map = std::get_if<JsonMap>(&value.value)) return std::move(*map);
    return std::nullopt;
}

}  // namespace Cfg::H
