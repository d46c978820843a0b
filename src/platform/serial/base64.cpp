/*
 * Converts bytes to padded Base64 text and back, passing each group of three bytes or four
 * characters through a 24-bit value. Both directions share one alphabet, which the decoder reads
 * through a reverse table built at compile time. Decoding is strict: a wrong length, a foreign
 * character or misplaced padding gives nullopt rather than partial output.
 */
#include "platform/serial/base64.hpp"

#include <array>
#include <cstdint>

namespace Platform::Base64 {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeIndex() {
    std::array<std::int8_t, 256> index{};
    // -1 marks characters outside the alphabet, '=' included; 0 would not do, as it is the value
    // of 'A'.
    for (auto& v : index) v = -1;
    for (int i = 0; i < 64; ++i) index[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return index;
}
constexpr std::array<std::int8_t, 256> kIndex = MakeIndex();
}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 |
                                static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits. "M" (0x4D) gives n = 0x4D0000, so indices 19 and
        // 16, and the text "TQ==".
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text, std::size_t maxBytes) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Reading the second last character stays in range, since a non-empty text has at least four
    // characters here.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Checked before anything is allocated, so a huge text costs nothing.
    const std::size_t size = text.size() / 4 * 3 - padding;
    if (size > maxBytes) return std::nullopt;
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may hold padding; an earlier '=' goes to the table lookup and is
        // rejected there.
        const std::size_t pads = last ? padding : 0;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if (k >= 4 - pads) {
                if (c != '=') return std::nullopt;
                n <<= 6;
                continue;
            }
            const int v = kIndex[c];
            if (v < 0) return std::nullopt;
            n = n << 6 | static_cast<std::uint32_t>(v);
        }
        // Bits under the padding must be zero, so every byte string has exactly one text.
        if ((pads == 1 && (n & 0xFF) != 0) || (pads == 2 && (n & 0xFFFF) != 0)) return std::nullopt;
        // "TQ==" arrives here with n = 0x4D0000 and pads 2, so just the top byte, "M", is written.
        out += static_cast<char>(n >> 16 & 0xFF);
        if (pads < 2) out += static_cast<char>(n >> 8 & 0xFF);
        if (pads < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace Platform::Base64
