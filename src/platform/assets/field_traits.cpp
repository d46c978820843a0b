#include "platform/assets/field_traits.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace Platform {

namespace detail {

std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        default:
            return "a value of another kind";
    }
}

Json FloatJson(double value, bool single) {
    if (!std::isfinite(value)) return Json();  // JSON has no such numbers
    if (!single) return value;
    // 0.1f as a double prints 0.10000000149011612; the shortest text of the float reads back as
    // the same float and prints as 0.1.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, float(value));
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) return std::int64_t(d);
    return d;
}

bool FitsFloat(double value, bool single) {
    // A double beyond float's range has no float to convert to (the conversion is undefined).
    return std::isfinite(value) && (!single || std::fabs(value) <= double(std::numeric_limits<float>::max()));
}

std::string ListIndex(size_t i) {
    std::string part = "[";
    part += std::to_string(i);
    part += ']';
    return part;
}

std::string OutOfRange(const Json& number) { return "number is out of range: " + number.dump(); }

bool ColorFromHex(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    unsigned char c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, v, 16);
        if (ec != std::errc() || p != text.data() + 2 * i + 2) return false;
        c[i] = static_cast<unsigned char>(v);
    }
    out = Color::FromRgba8(c[0], c[1], c[2], c[3]);
    return true;
}

bool ReadFloats(const Json& j, float* out, int min, int n, ReadContext& ctx, const char* what) {
    if (!j.is_array() || int(j.size()) < min || int(j.size()) > n) {
        ctx.Problem(std::string("expected ") + what + ", got " + (j.is_array() ? j.dump() : JsonKind(j)));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Problem(std::string("expected ") + what + ", got " + j.dump());
            return false;
        }
        if (!FitsFloat(j[i].get<double>(), true)) {
            ctx.Problem(OutOfRange(j[i]));
            return false;
        }
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = float(j[i].get<double>());
    return true;
}

}  // namespace detail

}  // namespace Platform
