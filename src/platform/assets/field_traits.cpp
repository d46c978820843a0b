/*
 * Converts single field values between C++ and JSON, and is where the JSON library is actually
 * used on behalf of the templates in the header. Readers test the kind and range of a value first;
 * on a mismatch they record a problem in the context and return an empty or false result, which
 * lets most callers leave the field as it was. Writers replace the element they are given.
 * References and assets are passed on to the context, which does the resolving.
 */
#include "platform/assets/field_traits.hpp"

#include <nlohmann/json.hpp>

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
    // A double needs no detour: the library already prints the shortest text that reads back to
    // it.
    if (!single) return value;
    // 0.1f as a double prints 0.10000000149011612; the shortest text of the float reads back as
    // the same float and prints as 0.1.
    char buf[32];
    // The narrowing to float picks the float overload of `to_chars`, which yields the shortest
    // digits for a float; parsing them as a double gives the value to store.
    auto res = std::to_chars(buf, buf + sizeof buf, float(value));
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    // Whole values are stored as integers, so 3.0f is written as 3 and not 3.0. The bound is 2^53;
    // below it, each whole number has an exact double, and the cast to int64 cannot overflow.
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) return std::int64_t(d);
    return d;
}

// 1e39 is a finite double but above float's maximum of about 3.4e38, so it passes for a double
// field and fails for a float one.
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

// Takes two hex digits per channel: "#FF8000" gives 255, 128, 0, and alpha keeps its preset 255.
// `out` is assigned only after all pairs have parsed, so a bad text leaves it unchanged.
bool ColorFromHex(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    unsigned char c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, v, 16);
        // `from_chars` stops at the first character that is no hex digit and still reports
        // success, so "1G" would pass as 1 without the pointer test.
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
    // Checks all elements before the second loop stores one, so a bad third number cannot leave a
    // vector half changed.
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

std::optional<std::int64_t> ReadSigned(const Json& j, std::int64_t min, std::int64_t max, ReadContext& ctx) {
    // The library's `is_number_integer` is true for unsigned values as well, so this test must
    // come first; otherwise a value above int64's maximum would be converted to a signed one.
    // `min` is not tested here, which relies on it being zero or less.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u <= std::uint64_t(max)) return std::int64_t(u);
    } else if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (i >= min && i <= max) return i;
    } else {
        ctx.Problem("expected an integer, got " + JsonKind(j));
        return std::nullopt;
    }
    // Reached when either integer branch finds the value outside its limits. For an 8-bit signed
    // field, 200 fails against the maximum of 127 and -129 against the minimum of -128.
    ctx.Problem("integer " + j.dump() + " is out of range");
    return std::nullopt;
}

std::optional<std::uint64_t> ReadUnsigned(const Json& j, std::uint64_t max, ReadContext& ctx) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u <= max) return u;
    } else if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        // The sign is tested before the cast: -1 would turn into 18446744073709551615 and fit a
        // 64-bit field.
        if (i >= 0 && std::uint64_t(i) <= max) return std::uint64_t(i);
    } else {
        ctx.Problem("expected an integer, got " + JsonKind(j));
        return std::nullopt;
    }
    ctx.Problem("integer " + j.dump() + " is out of range");
    return std::nullopt;
}

// Integers count as numbers here, so 3 is accepted for a float field. The range test is what makes
// the caller's later cast to float well defined.
std::optional<double> ReadNumber(const Json& j, bool single, ReadContext& ctx) {
    if (!j.is_number()) {
        ctx.Problem("expected a number, got " + JsonKind(j));
        return std::nullopt;
    }
    const double d = j.get<double>();
    if (FitsFloat(d, single)) return d;
    ctx.Problem(OutOfRange(j));
    return std::nullopt;
}

void WriteSigned(Json& out, std::int64_t v) { out = v; }
void WriteUnsigned(Json& out, std::uint64_t v) { out = v; }
void WriteNumber(Json& out, double v, bool single) { out = FloatJson(v, single); }

std::optional<size_t> ListSize(const Json& j, ReadContext& ctx) {
    if (j.is_array()) return j.size();
    ctx.Problem("expected a list, got " + JsonKind(j));
    return std::nullopt;
}

// The index is not checked, so `i` must be below the count from `ListSize`. The reference points
// into `list`.
const Json& Element(const Json& list, size_t i) { return list[i]; }

void WriteList(Json& out) { out = Json::array(); }

// The returned reference holds until the next append, which may move the elements; fill each one
// before adding another.
Json& Append(Json& list) {
    list.push_back(Json());
    return list.back();
}

void WriteRef(Json& out, const Object* target, WriteContext& ctx) { out = ctx.WriteRef(target); }

// Null means no asset and is no problem. The caller casts the untyped result back to its asset
// type, so `kind` has to be the typeid of that type.
std::shared_ptr<const void> ReadAsset(const Json& j, std::type_index kind, ReadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) {
        ctx.Problem("expected an asset address or null, got " + JsonKind(j));
        return nullptr;
    }
    return ctx.LoadAsset(kind, j.get<std::string>());
}

// An empty pointer is written as null without asking the context.
void WriteAsset(Json& out, const void* asset, WriteContext& ctx) { out = asset ? ctx.WriteAsset(asset) : Json(); }

}  // namespace detail

// ---------------------------------------------------------------- the traits of plain kinds

void FieldTraits<bool>::Read(bool& v, const Json& j, ReadContext& ctx) {
    // Strict on purpose of kind: the numbers 0 and 1 are reported as problems, not taken as
    // booleans.
    if (j.is_boolean()) v = j.get<bool>();
    else ctx.Problem("expected true or false, got " + detail::JsonKind(j));
}

void FieldTraits<bool>::Write(const bool& v, Json& out, WriteContext&) { out = v; }

void FieldTraits<std::string>::Read(std::string& v, const Json& j, ReadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else ctx.Problem("expected a string, got " + detail::JsonKind(j));
}

void FieldTraits<std::string>::Write(const std::string& v, Json& out, WriteContext&) { out = v; }

void FieldTraits<Vec2>::Read(Vec2& v, const Json& j, ReadContext& ctx) {
    float f[2] = {v.x, v.y};
    if (detail::ReadFloats(j, f, 2, 2, ctx, "[x, y]")) v = {f[0], f[1]};
}

void FieldTraits<Vec2>::Write(const Vec2& v, Json& out, WriteContext&) {
    out = Json::array({detail::FloatJson(v.x, true), detail::FloatJson(v.y, true)});
}

void FieldTraits<Vec3>::Read(Vec3& v, const Json& j, ReadContext& ctx) {
    float f[3] = {v.x, v.y, v.z};
    if (detail::ReadFloats(j, f, 3, 3, ctx, "[x, y, z]")) v = {f[0], f[1], f[2]};
}

void FieldTraits<Vec3>::Write(const Vec3& v, Json& out, WriteContext&) {
    out = Json::array({detail::FloatJson(v.x, true), detail::FloatJson(v.y, true), detail::FloatJson(v.z, true)});
}

void FieldTraits<Color>::Read(Color& v, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        if (!detail::ColorFromHex(j.get<std::string>(), v))
            ctx.Problem("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
        // Returns even after a bad text, so the same value is not reported a second time as a
        // malformed list.
        return;
    }
    // Alpha starts at 1, not at the current `v.a`: reading [1, 0.5, 0] into a half-transparent
    // colour makes it opaque.
    float f[4] = {v.r, v.g, v.b, 1};
    if (detail::ReadFloats(j, f, 3, 4, ctx, "[r, g, b, a]")) v = {f[0], f[1], f[2], f[3]};
}

void FieldTraits<Color>::Write(const Color& v, Json& out, WriteContext&) {
    // Alpha is written even when it is 1, so the result has four elements whichever form was read.
    out = Json::array({detail::FloatJson(v.r, true), detail::FloatJson(v.g, true), detail::FloatJson(v.b, true),
                       detail::FloatJson(v.a, true)});
}

}  // namespace Platform
