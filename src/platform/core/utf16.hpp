#pragma once
// UTF-8 and UTF-16 conversions shared by the table reader and the serialiser's texts.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Text {

/// Decodes one code point at `pos` of a UTF-8 text and moves past it; a malformed sequence
/// yields U+FFFD and moves one byte, so every byte is looked at once. `pos` must be inside.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& pos);

/// Appends the UTF-8 bytes of `cp`, a code point up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t cp);

/// UTF-8 to UTF-16; a byte that does not decode becomes U+FFFD.
std::u16string ToUtf16(std::string_view utf8);

/// UTF-16 to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace Platform::Text
