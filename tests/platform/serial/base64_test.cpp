/*
 * Checks the encoder and the strict decoder against each other: known pairs run in both
 * directions, then all 256 byte values make a round trip. Malformed text, or text that would
 * decode past a caller's limit, gives an empty result.
 */
#include "platform/serial/base64.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Platform {
namespace {

TEST(Base64Test, EncodesTheStandardVectorsWithPadding) {
    const struct {
        std::string_view bytes, text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xBF", "+/+/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text) << c.text;
        EXPECT_EQ(Base64::Decode(c.text), std::string(c.bytes)) << c.text;
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64Test, RejectsWhatIsNotCanonicalPaddedBase64) {
    // "Zh==" and "Zm9=" have the right length and padding, but leave non-zero bits behind the last
    // whole byte: "Zh==" would give the same "f" as "Zg==".
    for (std::string_view bad :
         {"Zg", "Zg=", "Z===", "====", "Zm9v\n", "Zm 9v", "Zm9-", "Zm9_", "Zh==", "Zm9=", "Zg==Zg==", "=Zg=", "NOT"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST(Base64Test, RefusesMoreThanTheLimitBeforeDecoding) {
    const std::string text = Base64::Encode(std::string(100, 'x'));
    EXPECT_TRUE(Base64::Decode(text, 100));
    // The limit counts decoded bytes, not the 136 characters of text.
    EXPECT_FALSE(Base64::Decode(text, 99));
}

}  // namespace
}  // namespace Platform
