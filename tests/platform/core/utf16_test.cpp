/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, including a character that needs
 * a surrogate pair, and that malformed input yields U+FFFD.
 */
#include "platform/core/utf16.hpp"

#include <gtest/gtest.h>

namespace Platform::Text {
namespace {

TEST(Utf16, ConvertsBothWaysAcrossThePlanes) {
    const std::string text = "Rank 青羽 \xF0\x9F\x8E\xB5";  // a CJK pair and U+1F3B5
    const std::u16string units = ToUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'R', u'a', u'n', u'k', u' ', u'青', u'羽', u' ', 0xD83C, 0xDFB5}));
    EXPECT_EQ(ToUtf8(units), text);
}

TEST(Utf16, BrokenInputBecomesTheReplacementCharacter) {
    // The literal is split because b is a hex digit and would otherwise extend the \xFF escape.
    EXPECT_EQ(ToUtf16("a\xFF"
                      "b"),
              (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_EQ(ToUtf16("\xE9\x9D"), (std::u16string{0xFFFD, 0xFFFD})) << "a cut sequence, byte by byte";
    EXPECT_EQ(ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx") << "a lone surrogate";
}

}  // namespace
}  // namespace Platform::Text
