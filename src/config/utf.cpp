/*
 * Classifies white space, trims it and turns UTF-16 positions into byte offsets, decoding UTF-8
 * one code point at a time so that no cut falls inside a character.
 */
#include "config/utf.hpp"

#include "platform/core/utf16.hpp"

namespace Cfg::H::Utf {

bool IsWhiteSpace(char32_t c) {
    if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85) return false;
    switch (c) {
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

std::optional<std::size_t> ByteOffset(std::string_view utf8, std::size_t unit) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (n < unit && pos < utf8.size()) n += Platform::Text::DecodeUtf8(utf8, pos) >= 0x10000 ? 2 : 1;
    // A code point from 0x10000 up counts as two units, so for a text of one such character, unit
    // 1 takes n from 0 to 2 and yields nothing, while unit 2 yields byte 4.
    if (n > unit) return std::nullopt;
    return pos;
}

std::string_view Trim(std::string_view text) {
    std::size_t begin = text.size();
    std::size_t end = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t at = pos;
        if (!IsWhiteSpace(Platform::Text::DecodeUtf8(text, pos))) {
            if (begin == text.size()) begin = at;
            end = pos;
        }
    }
    return begin == text.size() ? std::string_view() : text.substr(begin, end - begin);
}

}  // namespace Cfg::H::Utf
