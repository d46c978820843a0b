#pragma once
// A value the JSON reader gives: nothing (null), a boolean, a 64-bit integer, a 64-bit float,
// a string, a list or a map. Lists keep the text's order; a map keeps its keys in the order
// first seen, with the later value of a key given twice.
#include "config/ordered_map.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Cfg::H {

struct JsonValue;
using JsonList = std::vector<JsonValue>;
using JsonMap = OrderedMap<std::string, JsonValue>;

struct JsonValue {
    std::variant<std::monostate, bool, std::int64_t, double, std::string, JsonList, JsonMap> value;

    JsonValue() = default;
    JsonValue(bool b) : value(b) {}
    JsonValue(int i) : value(std::int64_t{i}) {}
    JsonValue(std::int64_t i) : value(i) {}
    JsonValue(double d) : value(d) {}
    JsonValue(std::string s) : value(std::move(s)) {}
    JsonValue(const char* s) : value(std::string(s)) {}
    JsonValue(const void*) = delete;  // would turn into a bool
    JsonValue(JsonList l) : value(std::move(l)) {}
    JsonValue(JsonMap m) : value(std::move(m)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    const JsonList* AsList() const { return std::get_if<JsonList>(&value); }
    const JsonMap* AsMap() const { return std::get_if<JsonMap>(&value); }

    /// The value's text as the list cells write it: a string as is, an integer in decimal
    /// digits, a float in the general form with at most 15 significant digits, "True" or
    /// "False". Nothing for null, a list or a map, which have no cell text.
    std::optional<std::string> Text() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.value == b.value; }
};

}  // namespace Cfg::H
