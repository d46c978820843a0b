#include "config/number_text.hpp"

#include "platform/core/text.hpp"

#include <charconv>
#include <limits>
#include <system_error>

namespace Cfg::H::NumberText {
namespace {

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimAscii(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back())) s.remove_suffix(1);
    return s;
}

template <class Int>
std::optional<Int> ParseInteger(std::string_view text) {
    std::string_view s = TrimAscii(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Magnitude in the unsigned type so that the most negative value fits too. Unsigned
    // from_chars takes digits only: no sign, no space, nothing empty.
    using U = std::make_unsigned_t<Int>;
    U magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    constexpr U kMax = static_cast<U>(std::numeric_limits<Int>::max());
    if (negative) {
        if (magnitude > kMax + 1) return std::nullopt;
        return static_cast<Int>(U(0) - magnitude);
    }
    if (magnitude > kMax) return std::nullopt;
    return static_cast<Int>(magnitude);
}

template <class Float>
std::optional<Float> ParseFloating(std::string_view text) {
    std::string_view s = TrimAscii(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    // Clean digits for from_chars: no sign, no commas, never an empty side of the point.
    std::string clean;
    clean.reserve(s.size() + 2);
    for (; i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && !clean.empty())); ++i)
        if (s[i] != ',') clean += s[i];
    std::string_view frac;
    if (i < s.size() && s[i] == '.') {
        const std::size_t start = ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        frac = s.substr(start, i - start);
    }
    if (clean.empty() && frac.empty()) return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        std::size_t expDigits = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i, ++expDigits) {
            // Far beyond any float's range already; stop growing so it cannot overflow.
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (expDigits == 0) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    // Pushed, not assigned: GCC 12 at -O3 reports a false -Wrestrict on clean = "0" here.
    if (clean.empty()) clean.push_back('0');
    if (!frac.empty()) (clean += '.') += frac;
    if (exponent != 0) clean += 'e' + std::to_string(exponent);

    Float value{};
    auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Out of range is either far too large or far too small: the decimal exponent of the
        // first significant digit tells which.
        std::string digits = clean.substr(0, clean.find('e'));
        std::size_t point = digits.find('.');
        if (point == std::string::npos) point = digits.size();
        std::size_t first = digits.find_first_not_of("0.");
        long long magnitude =
            first == std::string::npos
                ? std::numeric_limits<long long>::min() / 2
                : static_cast<long long>(point) - static_cast<long long>(first) + (first > point ? 1 : 0) + exponent;
        value = magnitude > 0 ? std::numeric_limits<Float>::infinity() : Float(0);
    } else if (ec != std::errc() || end != clean.data() + clean.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::string FormatDouble(double value) {
    // -0 too reads "0", as the game's runtime printed it.
    return Platform::Text::FormatGeneral(value, 15);
}

}  // namespace Cfg::H::NumberText
