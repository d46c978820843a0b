// The JSON reader: which token consumes what, strings and numbers, and its limits.
#include "config/parser.hpp"

#include "support/json_print.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using Cfg::H::JsonList;
using Cfg::H::JsonValue;
using Cfg::H::Parser;
using ConfigTest::Map;

// The name becomes part of the test's name, so it must be made of letters, digits or underscores
// and be unique within its group. PrintTo is picked up by GoogleTest and cuts the JSON to 60 bytes
// to keep failure output short.
struct ParseCase {
    const char* name;
    std::string json;
    JsonValue expected;
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name << ' ' << c.json.substr(0, 60); }
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parse, ReadsTheLeadingValue) { EXPECT_EQ(Parser::Parse(GetParam().json), GetParam().expected); }

// A default-made value is null, and it is also what an unreadable text gives; the cases cannot
// tell the two apart.
const JsonValue kNull;

// In "[1}2,3]" the brace is read, the 2 after it is skipped and 3 follows, giving 1 and 3. In
// "[}]" the skipped character is the closing bracket, so the list never ends and is null. In
// {1":2} the 1 stands as the opening quote and the real quote closes an empty key. A failed value
// becomes null and reading goes on, but in {"a":} the attempt uses up the closing brace, so the
// whole map is lost.
INSTANTIATE_TEST_SUITE_P(
    Tokens, Parse,
    ::testing::Values(
        // A colon in a list stays unread and one character is skipped; a closing brace is read
        // and then one more character is skipped.
        ParseCase{"ListColonSkipped", "[1:2]", JsonList{1, 2}}, ParseCase{"ListColonAlone", "[:]", JsonList{}},
        ParseCase{"ListBraceSkipsOneMore", "[1}2,3]", JsonList{1, 3}},
        ParseCase{"ListBraceSkipsTheClosingBracket", "[}]", kNull},
        ParseCase{"ListCommasAnywhere", "[,1,,2,]", JsonList{1, 2}}, ParseCase{"ListUnclosed", "[1,2", kNull},
        ParseCase{"ListWithWord", "[1,abc]", kNull}, ParseCase{"ListWithCapitalTrue", "[True]", kNull},
        ParseCase{"ListOfLiterals", "[true,false,null]", JsonList{true, false, kNull}},
        ParseCase{"NestedFailureIsANullElement", "[[1,x,2]", JsonList{kNull, 2}},
        ParseCase{"MapCommasAnywhere", R"({,"a":1,,"b":2,})", Map({{"a", 1}, {"b", 2}})},
        ParseCase{"MapLaterKeyWins", R"({"a":1,"b":2,"a":3})", Map({{"a", 3}, {"b", 2}})},
        ParseCase{"MapWithoutColon", R"({"a" 1})", kNull}, ParseCase{"MapUnclosed", R"({"a":1)", kNull},
        // Whatever token opens a key, its current character is taken as the opening quote.
        ParseCase{"MapKeyAfterNumberToken", R"({1":2})", Map({{"", 2}})},
        ParseCase{"MapKeyAfterWordToken", R"({true"k":1})", Map({{"k", 1}})},
        ParseCase{"MapKeyAfterUnknownWord", R"({ab":1})", kNull},
        ParseCase{"MapFailedValueIsNull", R"({"a":,"b":1})", Map({{"a", kNull}, {"b", 1}})},
        ParseCase{"MapFailedValueAtTheEnd", R"({"a":})", kNull},
        ParseCase{"MapUnknownWordValue", R"({"a":xyz})", Map({{"a", kNull}})},
        ParseCase{"MapNested", R"({"a":[1,{"b":"c"}]})", Map({{"a", JsonList{1, Map({{"b", "c"}})}}})},
        ParseCase{"TrailingTextIgnored", "[1] [2]", JsonList{1}},
        ParseCase{"UnicodeWhiteSpaceSkipped", "\u3000\n [1\u00A02]", JsonList{1, 2}}, ParseCase{"Empty", "", kNull},
        ParseCase{"OnlyWhiteSpace", "  ", kNull}, ParseCase{"NullWord", "null", kNull},
        ParseCase{"ShortWord", "nul", kNull}, ParseCase{"True", "true", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A string that is never closed keeps what was read, unlike an unclosed list or map. Two matching
// surrogate escapes join into one character, whereas each lone half turns into U+FFFD and the text
// around it stays.
INSTANTIATE_TEST_SUITE_P(Strings, Parse,
                         ::testing::Values(ParseCase{"Plain", R"("abc")", "abc"},
                                           ParseCase{"Unterminated", R"("abc)", "abc"},
                                           ParseCase{"SimpleEscapes", R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
                                           ParseCase{"UnknownEscapeDropsBoth", R"("a\qb")", "ab"},
                                           ParseCase{"BackslashAtTheEnd", "\"a\\", "a"},
                                           ParseCase{"UnicodeEscape", R"("\u00e9\u0020\u4E2D")", "é 中"},
                                           ParseCase{"SurrogatePair", R"("\ud834\udd1e")", "\U0001D11E"},
                                           ParseCase{"LoneSurrogates", R"("\ud834x\udd1e")", "\uFFFDx\uFFFD"},
                                           ParseCase{"Utf8Kept", R"("修仙")", "修仙"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The point decides the kind: with one the text is read as a double, without one as a 64-bit
// integer. A text that does not fit its kind gives that kind's zero, so "1e5" gives 0 and "1.2.3"
// gives 0.0. An integer out of range also gives 0 instead of clamping.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Parse,
    ::testing::Values(ParseCase{"Integer", "42", JsonValue(42)}, ParseCase{"Negative", "-7", JsonValue(-7)},
                      ParseCase{"Float", "1.5", JsonValue(1.5)},
                      ParseCase{"ExponentWithoutPointIsIntZero", "1e5", JsonValue(0)},
                      ParseCase{"ExponentWithPoint", "1.0e5", JsonValue(100000.0)},
                      ParseCase{"LoneMinus", "-", JsonValue(0)}, ParseCase{"DigitsAndLetters", "12ab", JsonValue(0)},
                      ParseCase{"TwoPointsIsFloatZero", "1.2.3", JsonValue(0.0)},
                      ParseCase{"LongMax", "9223372036854775807", JsonValue(std::numeric_limits<std::int64_t>::max())},
                      ParseCase{"LongMin", "-9223372036854775808", JsonValue(std::numeric_limits<std::int64_t>::min())},
                      ParseCase{"LongOutOfRange", "9223372036854775808", JsonValue(0)},
                      ParseCase{"EndsAtBreak", "[3,4]", JsonList{3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParserLimits, LengthCountsUtf16UnitsUpToTheLimit) {
    // 99998 letters and two quotes make exactly 100000, the longest text accepted.
    std::string ascii = "\"" + std::string(99998, 'a') + "\"";
    ASSERT_EQ(ascii.size(), 100000u);
    EXPECT_EQ(Parser::Parse(ascii), JsonValue(std::string(99998, 'a')));

    // The added space would be ignored as trailing text, but the length is checked on the whole
    // input, so it still tips the text over the limit.
    std::string longer = ascii + " ";
    try {
        Parser::Parse(longer);
        FAIL() << "no error";
    } catch (const std::overflow_error& e) {
        EXPECT_EQ(std::string(e.what()), "Input Json is too long. Json:" + longer + " Length:100001");
    }

    // Chinese characters are one unit each, not three bytes.
    std::string chinese;
    // The text takes 299994 bytes in UTF-8 but counts as 99998 units, which together with the
    // quotes just fits.
    for (int i = 0; i < 99998; ++i) chinese += "甲";
    EXPECT_NO_THROW(Parser::Parse("\"" + chinese + "\""));
    try {
        Parser::Parse("\"" + chinese + "甲\"");
        FAIL() << "no error";
    } catch (const std::overflow_error& e) {
        // The message contains the whole input, so the end alone is compared and a failure prints
        // no more than its first 40 bytes.
        EXPECT_TRUE(std::string(e.what()).ends_with(" Length:100001")) << std::string(e.what()).substr(0, 40);
    }

    // A character outside the basic plane is two units.
    std::string wide = "\"" + std::string(99996, 'a') + "\U0001D11E\"";
    // 99996 letters, two units for the last character and two quotes again add up to 100000.
    EXPECT_NO_THROW(Parser::Parse(wide));
    EXPECT_THROW(Parser::Parse(wide + " "), std::overflow_error);
}

TEST(ParserLimits, UnicodeEscapeNeedsFourHexDigits) {
    // Too few digits, a letter that is not hex, the end of the text and a space among the digits.
    // These throw, whereas most other malformed input reads as null.
    for (const char* json : {R"(["\u12"])", R"("\u12G4")", "\"\\u", R"("\u 123")"}) {
        EXPECT_THROW(Parser::Parse(json), std::invalid_argument) << json;
    }
}

// Nested(2, "[", "1", "]") gives "[[1]]".
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string json;
    for (int i = 0; i < depth; ++i) json += open;
    json += inner;
    for (int i = 0; i < depth; ++i) json += close;
    return json;
}

TEST(ParserLimits, NestingDeeperThanTheCapIsUnreadable) {
    EXPECT_TRUE(Parser::Parse(Nested(Parser::MAX_DEPTH, "[", "1", "]")).AsList());
    // One level too many makes the whole value null, not just the innermost part.
    EXPECT_EQ(Parser::Parse(Nested(Parser::MAX_DEPTH + 1, "[", "1", "]")), kNull);
    EXPECT_TRUE(Parser::Parse(Nested(Parser::MAX_DEPTH, R"({"a":)", "1", "}")).AsMap());
    EXPECT_EQ(Parser::Parse(Nested(Parser::MAX_DEPTH + 1, R"({"a":)", "1", "}")), kNull);
    // 100000 brackets are just within the length limit, so this text gets past the length check
    // and has to be stopped by the depth cap.
    EXPECT_EQ(Parser::Parse(std::string(100000, '[')), kNull);

    // Lists that fail give their level back: many of them side by side are no deeper.
    std::string siblings = "[";
    // Each "[x," opens a list that fails at the x and leaves a null in the outer list. If the
    // failure kept its level, the cap would be reached halfway through.
    for (int i = 0; i < 2 * Parser::MAX_DEPTH; ++i) siblings += "[x,";
    siblings += "1]";
    JsonValue value = Parser::Parse(siblings);
    const JsonList* list = value.AsList();
    ASSERT_NE(list, nullptr);
    // One null for each failed list, plus the final 1.
    EXPECT_EQ(list->size(), 2u * Parser::MAX_DEPTH + 1);
}

// Every text of the JSON test suite reads or fails with one of the reader's own errors,
// whatever it holds; under the sanitizers this also shows no undefined behaviour.
TEST(ParserLimits, SurvivesTheJsonTestSuite) {
    std::filesystem::path folder = std::filesystem::path(QUILLMOOR_SHARED_DIR) / "testdata/JSONTestSuite/test_parsing";
    // The suite is optional: without its folder the test is skipped rather than failed.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no " << folder;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode passes on the bytes as they are, including line ends and invalid UTF-8.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        // The two expected types derive from std::exception, so their handlers must come first;
        // the last one reports whatever else is thrown.
        try {
            Parser::Parse(text.str());
        } catch (const std::overflow_error&) {
        } catch (const std::invalid_argument&) {
        } catch (const std::exception& e) {
            ADD_FAILURE() << entry.path().filename() << ": " << e.what();
        }
    }
    // Guards against passing on a folder that exists but holds few or no files.
    EXPECT_GT(files, 300);
}

}  // namespace
