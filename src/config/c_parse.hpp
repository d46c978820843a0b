#pragma once
// Cell readers: text of one table cell in, typed value out. Every reader is forgiving: what
// does not read gives an empty or zero value. The errors are the JSON reader's (see Parser)
// and a non-integer element in ReadArrInt.
#include "config/icc.hpp"
#include "config/json_value.hpp"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cfg::H {

class CParse {
public:
    CParse() = delete;

    static constexpr std::array<char, 1> DataDelimiters{'\t'};
    static constexpr std::string_view EMPTY_JSON_ARRAY = "[]";

    // Readers the rows use.

    /// The run of ASCII digits that starts at character `idx`, reading at most `len`
    /// characters; no sign. Characters are UTF-16 units, as the game counted them.
    /// 0 for an empty run. Accumulated in unsigned 32-bit arithmetic, so a run too long for an
    /// int wraps instead of being undefined.
    static int ReadIntegerAlt(std::string_view s, int idx, int len);
    /// The text without white space at either end (Unicode white space included).
    static std::string ReadString(std::string_view o);
    /// An int text, else a float text cut toward zero (saturating at the int range), else 0.
    static int ReadInteger(std::string_view s);
    /// One string per element of a JSON list cell, empty for anything else.
    static std::vector<std::string> ReadArrString(std::string_view s);

    // Readers over a parsed JSON map `o` (null: missing) and one of its keys.

    static std::string ReadString(const JsonMap* o, std::string_view key);
    static int ReadInteger(const JsonMap* o, std::string_view key);
    static std::int64_t ReadLong(std::string_view s);
    static std::int64_t ReadLong(const JsonMap* o, std::string_view key);
    static float ReadFloat(std::string_view s);
    static float ReadFloat(const JsonMap* o, std::string_view key);
    static double ReadDouble(std::string_view s);
    static double ReadDouble(const JsonMap* o, std::string_view key);
    static bool ReadBoolean(std::string_view s);
    static bool ReadBoolean(const JsonMap* o, std::string_view key);
    static std::vector<int> ReadArrayI(const JsonMap* o, std::string_view key);
    static std::vector<float> ReadArrayF(const JsonMap* o, std::string_view key);
    static std::vector<std::string> ReadArrayS(const JsonMap* o, std::string_view key);

    // Readers over whole JSON texts.

    /// The list the text reads as; nothing for "", "[]" and a text that is no list.
    static std::optional<JsonList> ToArray(std::string_view s);
    static std::optional<JsonList> ReadArr(std::string_view s) { return ToArray(s); }
    /// Throws std::invalid_argument for an element whose text is no int.
    static std::vector<int> ReadArrInt(std::string_view s);
    static std::vector<float> ReadArrFloat(std::string_view s);
    /// The map the text reads as; nothing for "" and a text that is no map.
    static std::optional<JsonMap> ToMap(std::string_view s);
    static std::optional<JsonMap> ReadMap(std::string_view s) { return ToMap(s); }

    // Readers that make ICC objects. An element that is no map (null included) gives its object
    // a null map.

    template <class T>
    requires std::derived_from<T, ICC> && std::default_initializable<T>
    static std::vector<T> ReadArr(std::string_view s) {
        std::optional<JsonList> list = ToArray(s);
        return list ? MakeAll<T>(*list) : std::vector<T>{};
    }

    template <class T>
    requires std::derived_from<T, ICC> && std::default_initializable<T>
    static std::vector<T> ReadArray(const JsonMap* o, std::string_view key) {
        const JsonList* list = ListAt(o, key);
        return list ? MakeAll<T>(*list) : std::vector<T>{};
    }

    /// Never nothing: a text that is no map gives an object initialised with a null map.
    template <class T>
    requires std::derived_from<T, ICC> && std::default_initializable<T>
    static T ReadMap(std::string_view s) {
        std::optional<JsonMap> map = ToMap(s);
        T t;
        t.Initialize(map ? &*map : nullptr);
        return t;
    }

    template <class T>
    requires std::derived_from<T, ICC> && std::default_initializable<T>
    static std::optional<T> ReadObject(const JsonMap* o, std::string_view key) {
        const JsonValue* value = Lookup(o, key);
        if (!value) return std::nullopt;
        T t;
        t.Initialize(value->AsMap());
        return t;
    }

    /// One object per key of a non-empty map, in key order; a null value gives a null map.
    template <class T>
    requires std::derived_from<T, ICC> && std::default_initializable<T>
    static OrderedMap<std::string, T> ReadDictionary(const JsonValue* o) {
        OrderedMap<std::string, T> result;
        const JsonMap* map = o ? o->AsMap() : nullptr;
        if (!map) return result;
        for (const auto& [key, value] : *map) {
            T t;
            t.Initialize(value.AsMap());
            result.Set(key, std::move(t));
        }
        return result;
    }

    /// The cell texts of a list's elements, as the list readers see them. Cells never hold
    /// null or nested values; should one appear, null reads as "" and a nested list or map is
    /// skipped.
    static std::vector<std::string> ElementTexts(const JsonList& list);

private:
    static const JsonValue* Lookup(const JsonMap* o, std::string_view key);
    static const JsonList* ListAt(const JsonMap* o, std::string_view key);
    /// The value's cell text; "" when the map, the key or a text is missing.
    static std::string ValueText(const JsonMap* o, std::string_view key);

    template <class T>
    static std::vector<T> MakeAll(const JsonList& list) {
        std::vector<T> result;
        result.reserve(list.size());
        for (const JsonValue& element : list) {
            T& t = result.emplace_back();
            t.Initialize(element.AsMap());
        }
        return result;
    }
};

}  // namespace Cfg::H
