#pragma once
// Standard Base64 (A-Z, a-z, 0-9, "+", "/"), padded with "=", no line breaks.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Base64 {

std::string Encode(std::string_view bytes);

/// The bytes, or nothing when the text is not canonical padded Base64 (a character outside the
/// alphabet, a length that is no multiple of 4, misplaced padding, stray bits) or would decode to
/// more than `maxBytes`.
std::optional<std::string> Decode(std::string_view text, std::size_t maxBytes = 1 << 20);

}  // namespace Platform::Base64
