/*
 * Writes a JsonValue as JSON-like text by visiting its variant, recursing through PrintTo for
 * nested lists and maps, and builds map values from key/value pairs for comparisons.
 */
#pragma once
// Readable JSON values in test failures, and a short way to write expected maps.
#include "config/json_value.hpp"
#include "config/number_text.hpp"

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

namespace Cfg::H {

// googletest finds this by argument-dependent lookup, so it has to stay in JsonValue's namespace.
inline void PrintTo(const JsonValue& v, std::ostream* os) {
    struct Printer {
        std::ostream* os;
        void operator()(std::monostate) const { *os << "null"; }
        void operator()(bool b) const { *os << (b ? "true" : "false"); }
        // The suffix keeps an integer and a float of equal value apart in a failure message: an
        // integer 1 prints as 1(int).
        void operator()(std::int64_t i) const { *os << i << "(int)"; }
        void operator()(double d) const { *os << NumberText::FormatDouble(d) << "(float)"; }
        void operator()(const std::string& s) const { *os << '"' << s << '"'; }
        void operator()(const JsonList& l) const {
            *os << '[';
            for (std::size_t i = 0; i < l.size(); ++i) {
                if (i) *os << ',';
                PrintTo(l[i], os);
            }
            *os << ']';
        }
        void operator()(const JsonMap& m) const {
            *os << '{';
            bool first = true;
            for (const auto& [k, val] : m) {
                if (!first) *os << ',';
                first = false;
                *os << '"' << k << "\":";
                PrintTo(val, os);
            }
            *os << '}';
        }
    };
    // Printer must accept every alternative the variant can hold, or this does not compile.
    std::visit(Printer{os}, v.value);
}

}  // namespace Cfg::H

namespace ConfigTest {

// Keys are set in the order written; an empty list gives an empty map, not null.
inline Cfg::H::JsonValue Map(std::initializer_list<std::pair<const char*, Cfg::H::JsonValue>> pairs) {
    Cfg::H::JsonMap map;
    for (const auto& [k, v] : pairs) map.Set(k, v);
    return map;
}

}  // namespace ConfigTest
