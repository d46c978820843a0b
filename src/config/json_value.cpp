/*
 * Gives a scalar its cell text by trying the alternatives in turn; null, lists and maps fall
 * through to nothing.
 */
#include "config/json_value.hpp"

#include "config/number_text.hpp"

namespace Cfg::H {

std::optional<std::string> JsonValue::Text() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) return NumberText::FormatDouble(*d);
    // ReadBoolean ignores case, so "True" reads back as true.
    if (auto* b = std::get_if<bool>(&value)) return std::string(*b ? "True" : "False");
    return std::nullopt;
}

}  // namespace Cfg::H
