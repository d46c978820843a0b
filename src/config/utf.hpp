#pragma once
// The few Unicode helpers the cell readers need beside the platform's UTF-16 conversions. Cells
// are UTF-8; the JSON reader works in UTF-16 units so that its length limit and \u escapes count
// as the game always counted them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Cfg::H::Utf {

/// White space as the game's runtime saw it: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
/// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
bool IsWhiteSpace(char32_t c);

/// The byte offset at which UTF-16 unit `unit` of the text begins; the text's size for a unit
/// at or past its end, nothing for the second unit of a surrogate pair.
std::optional<std::size_t> ByteOffset(std::string_view utf8, std::size_t unit);

/// `text` without white space at either end.
std::string_view Trim(std::string_view text);

}  // namespace Cfg::H::Utf
