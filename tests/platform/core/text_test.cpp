/*
 * Checks number formatting and UTF-8 cutting through tables of inputs and exact expected strings
 * or byte offsets. The cases sit on the borders where the output changes form: fixed against
 * exponent notation, halves, negative zero, non-finite values and multi-byte characters.
 */
#include "platform/core/text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(Text, FormatGeneralShowsAtMostTheAskedSignificantDigits) {
    struct Case {
        double value;
        int digits;
        const char* expected;
    };
    // Exponent form starts once the decimal exponent reaches the digit count: at 7 digits 1234567
    // (exponent 6) stays plain and 1e7 does not. On the small side 0.0001 is still plain and
    // 0.00001 is not. Negative zero loses its sign.
    const Case cases[] = {
        {2, 7, "2"},
        {1.5, 7, "1.5"},
        {double(1.f / 3), 7, "0.3333333"},
        {123456789, 7, "1.234568E+08"},
        {1e7, 7, "1E+07"},
        {1234567, 7, "1234567"},
        {0.00001, 7, "1E-05"},
        {0.0001, 7, "0.0001"},
        {-2.5, 7, "-2.5"},
        {-0.0, 7, "0"},
        {1e16, 15, "1E+16"},
        {0.1 + 0.2, 15, "0.3"},
        {std::nan(""), 7, "NaN"},
        {std::numeric_limits<double>::infinity(), 7, "Infinity"},
        {-std::numeric_limits<double>::infinity(), 7, "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::Text::FormatGeneral(c.value, c.digits), c.expected) << c.value << " / " << c.digits;
}

TEST(Text, FormatWholeRoundsHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {99.5, "100"},
        {2.5, "3"},
        {3.5, "4"},  // not to even
        {-2.5, "-3"},
        {2.4999, "2"},
        {100, "100"},
        {0.4, "0"},
        {-0.4, "0"},  // no "-0"
        {double(99.5f), "100"},
        {1e20, "100000000000000000000"},  // every digit, no exponent
        {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::Text::FormatWhole(c.value), c.expected) << c.value;
    // The largest double is about 1.8e308, so written in full it has 309 digits; a fixed buffer
    // sized for ordinary numbers would not hold it.
    EXPECT_EQ(Platform::Text::FormatWhole(std::numeric_limits<double>::max()).size(), 309u);
}

TEST(Text, CodePointsCountAndCutUtf8WithoutSplittingACharacter) {
    const std::string mixed = "a你b🙂";  // 1, 3, 1 and 4 bytes
    EXPECT_EQ(Platform::Text::CodePoints(mixed), 4u);
    EXPECT_EQ(Platform::Text::CodePoints(""), 0u);
    struct Case {
        std::size_t count;
        std::size_t end;
    };
    // Ends are byte offsets just past the counted character: 1, 1+3=4, 4+1=5, 5+4=9. Counts beyond
    // the fourth character stay at the string's size.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 4}, {3, 5}, {4, 9}, {5, 9}, {100, 9}};
    for (const auto& c : cases) EXPECT_EQ(Platform::Text::CodePointEnd(mixed, c.count), c.end) << c.count;
    // A stray continuation byte belongs to the character before it.
    EXPECT_EQ(Platform::Text::CodePoints("a\x80"
                                         "b"),
              2u);
    // The literal is split because a hex escape swallows every hex digit after it, and `b` is one.
    // Cutting after one character gives 2, which keeps the stray byte with `a`.
    EXPECT_EQ(Platform::Text::CodePointEnd("a\x80"
                                           "b",
                                           1),
              2u);
}
