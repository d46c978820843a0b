#pragma once
// Text helpers shared by the layers.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Text {

/// A number in the general decimal form with at most `significantDigits` digits, as the game's
/// texts show numbers: "2", "1.5", "0.3333333", "1E+07", "1E-05"; "NaN", "Infinity", "-Infinity";
/// negative zero reads "0". Independent of the locale.
std::string FormatGeneral(double value, int significantDigits = 7);

/// A number in the "0" form: rounded to a whole number, halves away from zero, no decimals
/// ("100" for 99.5, "3" for 2.5, "-3" for -2.5); every digit of a large value is written.
/// Anything that rounds to zero reads "0"; "NaN", "Infinity", "-Infinity" as above.
std::string FormatWhole(double value);

/// True for a byte that begins a UTF-8 code point (anything but a continuation byte 10xxxxxx).
inline bool StartsCodePoint(unsigned char byte) { return (byte & 0xC0) != 0x80; }

/// The number of code points of UTF-8 text (the bytes that begin one).
std::size_t CodePoints(std::string_view utf8);

/// The byte offset just past the first `count` code points; the text's size when it has fewer.
std::size_t CodePointEnd(std::string_view utf8, std::size_t count);

/// `text` as plain text for a name drawn as rich text: tags (a "<" with a ">" after it, up to
/// that ">"), stray angle brackets and control characters removed, then cut to `maxCodePoints`.
std::string PlainText(std::string_view text, std::size_t maxCodePoints);

}  // namespace Platform::Text
