/*
 * Turns numbers into locale-independent text and measures, cuts or strips UTF-8 text. Both
 * formatters settle NaN, infinities and zero first, so only finite nonzero values reach to_chars.
 * The counting functions look at lead bytes only, while PlainText decodes each code point and
 * encodes again those it keeps.
 */
#include "platform/core/text.hpp"

#include "platform/core/utf16.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Platform::Text {

std::string FormatGeneral(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0, so it leaves here without its sign.
    if (value == 0) return "0";
    char buffer[64];
    // to_chars with a precision formats as printf's %.Ng does, without a locale.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                   std::clamp(significantDigits, 1, 17));
    std::string text(buffer, ec == std::errc() ? end : buffer);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

std::string FormatWhole(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // std::round halves away from zero; printf's own rounding would halve to even.
    const double whole = std::round(value);
    // Catches small negatives too: -0.4 rounds to -0.0, which would otherwise print as "-0".
    if (whole == 0) return "0";
    char buffer[400];  // the largest double has 309 digits
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::size_t CodePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += StartsCodePoint(c);
    return n;
}

std::size_t CodePointEnd(std::string_view utf8, std::size_t count) {
    std::size_t i = 0;
    while (i < utf8.size() && count > 0) {
        // Steps over the first byte, then over its continuation bytes: for "éa" and a count of 1,
        // i goes to 1, then 2.
        ++i;
        while (i < utf8.size() && !StartsCodePoint(static_cast<unsigned char>(utf8[i]))) ++i;
        --count;
    }
    return i;
}

std::string PlainText(std::string_view text, std::size_t maxCodePoints) {
    std::string out;
    std::size_t kept = 0;
    bool inTag = false;
    for (std::size_t pos = 0; pos < text.size() && kept < maxCodePoints;) {
        const char32_t c = DecodeUtf8(text, pos);
        if (c == U'<') {
            // A "<" opens a tag only when a ">" follows; otherwise just the bracket is dropped.
            // "a<b>c<d" gives "acd".
            inTag = text.find('>', pos) != std::string_view::npos;
            continue;
        }
        if (c == U'>') {
            inTag = false;
            continue;
        }
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        if (inTag || control) continue;
        AppendUtf8(out, c);
        // Counts only what was written, so removed tags don't use up the limit.
        ++kept;
    }
    return out;
}

}  // namespace Platform::Text
