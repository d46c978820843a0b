// The cell readers: good, bad and boundary texts.
#include "config/c_parse.hpp"
#include "config/parser.hpp"
#include "support/json_print.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Cfg::H::CParse;
using Strings = std::vector<std::string>;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();

// The reader starts at idx, takes digits until a non-digit, the end of the text or len characters,
// and gives 0 when the first character is no digit. Signs and white space are not skipped, so "-5"
// from 0 gives 0.
TEST(ReadIntegerAlt, ReadsTheLeadingDigitRun) {
    struct Case {
        std::string s;
        int idx, len, expected;
    };
    // Overlong runs keep the value modulo 2^32, seen as a signed int: 99999999999 - 23 *
    // 4294967296 = 1215752191, and 2147483648 becomes the smallest int. In "甲乙7" the digit is at
    // index 2, although it is byte 6 of the UTF-8 text.
    const Case cases[] = {
        {"042\t", 0, 4, 42},
        {"", 0, 0, 0},
        {"12ab", 0, 4, 12},
        {"ab12", 2, 2, 12},
        {"123456", 1, 3, 234},  // at most len characters
        {"12345", 3, 100, 45},  // not past the end
        {"-5", 0, 2, 0},        // no sign
        {"+5", 0, 2, 0},
        {"\t5", 0, 2, 0},
        {"5", 1, 1, 0},  // start at the end
        {"5", -1, 1, 0},
        {"5", 0, 0, 0},
        {"2147483647", 0, 10, kIntMax},
        // Runs too long for an int wrap in unsigned arithmetic instead of being undefined.
        {"2147483648", 0, 10, kIntMin},
        {"4294967296", 0, 10, 0},
        {"99999999999", 0, 11, 1215752191},
        // Positions count characters as UTF-16 units, not UTF-8 bytes.
        {"甲12", 1, 2, 12},
        {"甲乙7", 2, 5, 7},
        {"\U0001D11E"
         "7",
         2, 1, 7},  // a character outside the basic plane is two units
        {"\U0001D11E"
         "7",
         1, 1, 0},  // the second half of that pair is no digit
        {"甲", 1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CParse::ReadIntegerAlt(c.s, c.idx, c.len), c.expected)
            << '"' << c.s << "\" " << c.idx << ' ' << c.len;
    }
}

// White space inside the text stays; the ends lose ideographic, no-break and em spaces too. The
// number readers are stricter and drop ASCII white space alone.
TEST(ReadString, TrimsUnicodeWhiteSpaceAtBothEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"  a b  ", "a b"},
        {"x\r", "x"},
        {"\r\n\t\v\f", ""},
        {"\u3000\u00A0甲 乙\u2003\u0085", "甲 乙"},
        {"\u200Bx", "\u200Bx"},  // zero-width space is no white space
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CParse::ReadString(in), out) << '"' << in << '"';
}

// Two stages: a text that is an int in range is taken as it is, anything else is read as a float,
// cut toward zero and clamped. "-2.5" gives -2, not -3. "2147483648" is one too large for an int,
// so its float value is clamped to the largest int. A text neither stage accepts gives 0.
TEST(ReadInteger, IntThenFloatCutTowardZero) {
    // Commas may group digits, as in "1,000.9", but may not lead, as in ",5". Even "1e39", which
    // is too large for a float, clamps to the int limit instead of giving 0, whereas the words
    // "inf" and "NaN" are not read as numbers.
    const std::pair<std::string, int> cases[] = {
        {"", 0},
        {"7", 7},
        {"7\r", 7},
        {" -12 ", -12},
        {"+5", 5},
        {"007", 7},
        {"abc", 0},
        {"3.9", 3},
        {"-2.5", -2},
        {"-0.5", 0},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"1,000", 1000},
        {"1,000.9", 1000},
        {"5.", 5},
        {".5", 0},
        {"2147483647", kIntMax},
        {"-2147483648", kIntMin},
        // Beyond the int range the float reading takes over and saturates.
        {"2147483648", kIntMax},
        {"-2147483649", kIntMin},
        {"1e10", kIntMax},
        {"-1e10", kIntMin},
        {"1e39", kIntMax},
        {"-1e39", kIntMin},
        {"1e-50", 0},
        // Not number texts.
        {"inf", 0},
        {"Infinity", 0},
        {"NaN", 0},
        {"0x10", 0},
        {"1 2", 0},
        {"1e", 0},
        {",5", 0},
        {"--5", 0},
        {"5-", 0},
        {"\u30005", 0},  // only ASCII white space around numbers
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CParse::ReadInteger(in), out) << '"' << in << '"';
}

// Same two stages as ReadInteger, with double as the fallback. 9223372036854775808 is one past the
// largest value and therefore clamps to it.
TEST(ReadLong, LongThenDoubleCutTowardZero) {
    const std::pair<std::string, std::int64_t> cases[] = {
        {"", 0},
        {"9223372036854775807", kLongMax},
        {"-9223372036854775808", kLongMin},
        {"9223372036854775808", kLongMax},
        {"-1e30", kLongMin},
        {"2.9", 2},
        {" 12\r", 12},
        {"x", 0},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CParse::ReadLong(in), out) << '"' << in << '"';
}

TEST(ReadFloat, ReadsSinglePrecision) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it lies halfway between
    // two floats and goes to the even one, 16777216. A suffix as in "1.5f" spoils the whole text,
    // which then gives 0.
    const std::pair<std::string, float> cases[] = {
        {"", 0.0f},          {"1.5", 1.5f},        {"0.1", 0.1f}, {"16777217", 16777216.0f},  // rounded once, to float
        {"-2.5e2", -250.0f}, {"1,234.5", 1234.5f}, {" 3 ", 3.0f}, {"abc", 0.0f},
        {"1.5f", 0.0f},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CParse::ReadFloat(in), out) << '"' << in << '"';
    // Too large a number becomes infinity here and is not clamped to the largest float; the
    // clamping belongs to the integer readers.
    EXPECT_EQ(CParse::ReadFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(CParse::ReadFloat("-1e39"), -std::numeric_limits<float>::infinity());
    // The sign bit is tested because -0.0 == 0.0 holds, so an equality check would pass with the
    // sign lost.
    EXPECT_TRUE(std::signbit(CParse::ReadFloat("-0")));
}

// 16777217 stays exact here, unlike in ReadFloat. The largest double is about 1.8e308, so 1e308
// still fits and 1e309 becomes infinity, while 1e-400 is below the smallest double and becomes 0.
TEST(ReadDouble, ReadsDoublePrecision) {
    EXPECT_EQ(CParse::ReadDouble("0.1"), 0.1);
    EXPECT_EQ(CParse::ReadDouble("16777217"), 16777217.0);
    EXPECT_EQ(CParse::ReadDouble("1e308"), 1e308);
    EXPECT_EQ(CParse::ReadDouble("1e309"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(CParse::ReadDouble("1e-400"), 0.0);
    EXPECT_EQ(CParse::ReadDouble(""), 0.0);
    EXPECT_EQ(CParse::ReadDouble("nan"), 0.0);
}

// White space at the ends is dropped before the comparison, as " tRuE\r" shows. Numbers do not
// count as true, not even "1".
TEST(ReadBoolean, TrueInAnyCaseOnly) {
    for (const char* yes : {"true", "TRUE", "True", " tRuE\r"}) EXPECT_TRUE(CParse::ReadBoolean(yes)) << yes;
    for (const char* no : {"", "false", "1", "yes", "truee", "t rue"}) EXPECT_FALSE(CParse::ReadBoolean(no)) << no;
}

// The cell is parsed as JSON and each element is then turned into text, so the results show the
// parsed value, not the spelling: 2.0 becomes "2" and true becomes "True". One unreadable word or
// a missing bracket loses the whole list, but text after the closing bracket does no harm.
TEST(ReadArrString, ListCellsGiveOneStringPerElement) {
    // A number without a point is read as an integer, so 1e5 fails and gives "0", while 1.0e5
    // gives "100000". Fractions print with at most 15 significant digits, and in exponent form
    // from 1E+15 upward or below 0.0001: 1234567890123456.0 becomes "1.23456789012346E+15".
    const std::pair<std::string, Strings> cases[] = {
        {R"([1,2.0,"a",true])", {"1", "2", "a", "True"}},
        {R"([false,-3])", {"False", "-3"}},
        {"[,1,,2,]", {"1", "2"}},
        {"[1,2", {}},
        {"[1,abc]", {}},
        {R"("abc")", {}},
        {R"({"a":1})", {}},
        {"7", {}},
        {"", {}},
        {"[]", {}},
        {"[ ]", {}},
        {"[1,2]\r", {"1", "2"}},
        {"[1,2]tail", {"1", "2"}},
        {R"(["a\u0020b"])", {"a b"}},
        {"[1e5]", {"0"}},
        {"[1.0e5]", {"100000"}},
        {"[1.50]", {"1.5"}},
        {"[0.1]", {"0.1"}},
        {"[0.0001]", {"0.0001"}},
        {"[0.00001]", {"1E-05"}},
        {"[1.0e15]", {"1E+15"}},
        {"[123456789012345.0]", {"123456789012345"}},
        {"[1234567890123456.0]", {"1.23456789012346E+15"}},
        {"[-0.0]", {"0"}},
        {"[9223372036854775807]", {"9223372036854775807"}},
        {"[9223372036854775808]", {"0"}},
        {"[-]", {"0"}},
        {"[12ab]", {"0"}},
        {"[1.2.3]", {"0"}},
        {"[1.0e999]", {"Infinity"}},
        {R"([null,[1],{"a":1},2])", {"", "2"}},  // null reads as "", nested values are skipped
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CParse::ReadArrString(in), out) << in;
}

// An absent result and an empty list are different answers: "[]" gives nullopt by a text
// comparison, while " []" gets past that, is parsed and yields a list with no elements.
TEST(ToArray, NothingForEmptyTextsAndNonLists) {
    EXPECT_EQ(CParse::ToArray(""), std::nullopt);
    EXPECT_EQ(CParse::ToArray("[]"), std::nullopt);
    EXPECT_EQ(CParse::ToArray("{}"), std::nullopt);
    EXPECT_EQ(CParse::ToArray("[1"), std::nullopt);
    EXPECT_EQ(CParse::ToArray(" []"), Cfg::H::JsonList{});  // only the exact text "[]" is skipped
    EXPECT_EQ(CParse::ToArray(R"([1,"a"])"), (Cfg::H::JsonList{1, "a"}));
    EXPECT_EQ(CParse::ReadArr("[true]"), Cfg::H::JsonList{true});
}

// Stricter than ReadInteger: there is no float fallback and no 0 for bad text, so one bad element
// throws and the caller gets no list. A cell that is not a list at all still gives an empty vector
// without throwing.
TEST(ReadArrInt, ElementsMustBeIntegerTexts) {
    EXPECT_EQ(CParse::ReadArrInt(R"([1,"-2"," 3 "])"), (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(CParse::ReadArrInt("[]"), std::vector<int>{});
    EXPECT_EQ(CParse::ReadArrInt("nope"), std::vector<int>{});
    EXPECT_THROW(CParse::ReadArrInt("[1.5]"), std::invalid_argument);
    EXPECT_THROW(CParse::ReadArrInt(R"([1,"x"])"), std::invalid_argument);
    EXPECT_THROW(CParse::ReadArrInt("[2147483648]"), std::invalid_argument);
    // A null element turns into an empty text, which is not an integer text.
    EXPECT_THROW(CParse::ReadArrInt("[null]"), std::invalid_argument);
}

// Unlike ReadArrInt this does not throw: "x" becomes 0 and keeps its place, so positions still
// match the cell.
TEST(ReadArrFloat, ElementsReadAsFloats) {
    EXPECT_EQ(CParse::ReadArrFloat(R"([1,2.5,"x","0.1"])"), (std::vector<float>{1.0f, 2.5f, 0.0f, 0.1f}));
    EXPECT_EQ(CParse::ReadArrFloat(""), std::vector<float>{});
}

TEST(ToMap, NothingForEmptyTextsAndNonMaps) {
    EXPECT_EQ(CParse::ToMap(""), std::nullopt);
    EXPECT_EQ(CParse::ToMap("[1]"), std::nullopt);
    EXPECT_EQ(CParse::ToMap("{"), std::nullopt);
    auto map = CParse::ReadMap(R"({"a":1})");
    // ASSERT stops the test here, since the next lines would otherwise dereference an empty
    // optional and then a null pointer.
    ASSERT_TRUE(map);
    ASSERT_NE(map->Find("a"), nullptr);
    EXPECT_EQ(*map->Find("a"), Cfg::H::JsonValue(1));
}

class MapReaders : public ::testing::Test {
protected:
    // Map() dereferences map_ without a check, so it needs a map that parsed. The pointer refers
    // to the fixture's own member and is good for the length of one test.
    const Cfg::H::JsonMap* Map() const { return &*map_; }
    std::optional<Cfg::H::JsonMap> map_ =
        CParse::ToMap(R"({"i":"12","f":1.5,"b":true,"s":"\tx ","l":[1,"2",3.5],"n":null,"m":{"k":1},"big":1.0e10})");
};

// A value goes through its text to the cell readers, so its JSON type need not match the one asked
// for: the string "12" reads as an int, and 1.5 as the int 1. The value 1.0e10 clamps for an int
// but fits a long exactly.
TEST_F(MapReaders, ReadTheValueTextOfAKey) {
    ASSERT_TRUE(map_);
    EXPECT_EQ(CParse::ReadString(Map(), "s"), "\tx ");  // untrimmed
    EXPECT_EQ(CParse::ReadString(Map(), "f"), "1.5");
    EXPECT_EQ(CParse::ReadString(Map(), "b"), "True");
    EXPECT_EQ(CParse::ReadInteger(Map(), "i"), 12);
    EXPECT_EQ(CParse::ReadInteger(Map(), "f"), 1);
    EXPECT_EQ(CParse::ReadInteger(Map(), "big"), kIntMax);
    EXPECT_EQ(CParse::ReadLong(Map(), "big"), 10000000000);
    EXPECT_EQ(CParse::ReadFloat(Map(), "f"), 1.5f);
    EXPECT_EQ(CParse::ReadDouble(Map(), "i"), 12.0);
    EXPECT_TRUE(CParse::ReadBoolean(Map(), "b"));
    // The map form is more lenient than ReadArrInt: 3.5 is cut to 3 here, where ReadArrInt throws
    // for "[1.5]".
    EXPECT_EQ(CParse::ReadArrayI(Map(), "l"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CParse::ReadArrayF(Map(), "l"), (std::vector<float>{1.0f, 2.0f, 3.5f}));
    EXPECT_EQ(CParse::ReadArrayS(Map(), "l"), (Strings{"1", "2", "3.5"}));
}

// Three keys are tried on a real map and on a null one: one that is absent, one that holds null
// and one that holds a nested map. All give the type's empty value.
TEST_F(MapReaders, MissingMapKeyOrTextGivesTheEmptyValue) {
    // The cast gives both list elements the same type; a bare nullptr would leave the loop's list
    // type undeducible.
    for (const Cfg::H::JsonMap* o : {Map(), static_cast<const Cfg::H::JsonMap*>(nullptr)}) {
        for (const char* key : {"missing", "n", "m"}) {
            EXPECT_EQ(CParse::ReadString(o, key), "") << key;
            EXPECT_EQ(CParse::ReadInteger(o, key), 0) << key;
            EXPECT_EQ(CParse::ReadLong(o, key), 0) << key;
            EXPECT_EQ(CParse::ReadFloat(o, key), 0.0f) << key;
            EXPECT_EQ(CParse::ReadDouble(o, key), 0.0) << key;
            EXPECT_FALSE(CParse::ReadBoolean(o, key)) << key;
            EXPECT_TRUE(CParse::ReadArrayI(o, key).empty()) << key;
            EXPECT_TRUE(CParse::ReadArrayF(o, key).empty()) << key;
            EXPECT_TRUE(CParse::ReadArrayS(o, key).empty()) << key;
        }
    }
    EXPECT_TRUE(CParse::ReadArrayS(Map(), "s").empty());  // not a list
}

// A type that fills itself from a map, as the object readers expect.
struct Point final : Cfg::H::ICC {
    // Starts at -1 so that an x of 0 proves Initialize ran, even if it was given no map.
    int x = -1;
    bool hadMap = false;
    void Initialize(const Cfg::H::JsonMap* map) override {
        hadMap = map != nullptr;
        // No null check is needed, because the reader gives 0 for a null map.
        x = CParse::ReadInteger(map, "x");
    }
};

// Turns the points into pairs, which have the equality that EXPECT_EQ needs and Point lacks.
std::vector<std::pair<int, bool>> Fields(const std::vector<Point>& points) {
    std::vector<std::pair<int, bool>> fields;
    for (const Point& p : points) fields.emplace_back(p.x, p.hadMap);
    return fields;
}

TEST(ObjectReaders, MakeOneObjectPerMap) {
    using F = std::vector<std::pair<int, bool>>;
    // Elements that are not maps are not dropped: 2 and null each produce a Point initialised with
    // a null map, so the result has as many objects as the list has elements.
    EXPECT_EQ(Fields(CParse::ReadArr<Point>(R"([{"x":1},2,{"x":3},null])")),
              (F{{1, true}, {0, false}, {3, true}, {0, false}}));
    EXPECT_TRUE(CParse::ReadArr<Point>("[]").empty());
    EXPECT_TRUE(CParse::ReadArr<Point>("{}").empty());

    auto o = CParse::ToMap(R"({"ps":[{"x":5}],"p":{"x":6},"q":7})");
    ASSERT_TRUE(o);
    EXPECT_EQ(Fields(CParse::ReadArray<Point>(&*o, "ps")), (F{{5, true}}));
    // The value of "p" is a map, not a list, and is not wrapped into a list of one.
    EXPECT_TRUE(CParse::ReadArray<Point>(&*o, "p").empty());
    EXPECT_TRUE(CParse::ReadArray<Point>(nullptr, "ps").empty());

    auto p = CParse::ReadObject<Point>(&*o, "p");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 6);
    // A value that is present but no map still gives an object, initialised with a null map;
    // nullopt is kept for the missing key below.
    auto q = CParse::ReadObject<Point>(&*o, "q");
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->hadMap);
    EXPECT_EQ(CParse::ReadObject<Point>(&*o, "missing"), std::nullopt);

    EXPECT_EQ(CParse::ReadMap<Point>(R"({"x":4})").x, 4);
    // This form returns a plain object, not an optional, so a text that holds no map shows up only
    // through the null map passed to Initialize.
    Point none = CParse::ReadMap<Point>("[1]");
    EXPECT_FALSE(none.hadMap);
    EXPECT_EQ(none.x, 0);
}

TEST(ObjectReaders, DictionaryMakesOneObjectPerKeyInOrder) {
    Cfg::H::JsonValue value = Cfg::H::Parser::Parse(R"({"b":{"x":2},"a":{"x":1},"n":null})");
    auto dict = CParse::ReadDictionary<Point>(&value);
    std::vector<std::string> keys;
    for (const auto& [key, point] : dict) keys.push_back(key);
    // The keys come in the order of the text, not sorted, and the null value of "n" still makes an
    // object.
    EXPECT_THAT(keys, ::testing::ElementsAre("b", "a", "n"));
    EXPECT_EQ(dict.Find("a")->x, 1);
    EXPECT_FALSE(dict.Find("n")->hadMap);

    Cfg::H::JsonValue list = Cfg::H::Parser::Parse("[1]");
    EXPECT_TRUE(CParse::ReadDictionary<Point>(&list).Empty());
    EXPECT_TRUE(CParse::ReadDictionary<Point>(nullptr).Empty());
}

}  // namespace
