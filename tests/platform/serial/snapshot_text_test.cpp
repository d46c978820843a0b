/*
 * Covers the text form of snapshots: how numbers are spelled, how text becomes a tree of nodes and
 * how a tree becomes text again. Float and integer conversion is tried on single nodes first, then
 * the reader's depth and size limits and its numbering of types. The last tests write a tree, read
 * it and write it again, and expect the second text to equal the first. That loop also runs over a
 * directory of seed files, so a change in writer or reader has to keep the two in step.
 */
#include "platform/serial/snapshot_text.hpp"

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/serial/base64.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Serial {
namespace {

TEST(SnapshotTextTest, FloatsTakeTheShortestGeneralForm) {
    // Whether an exponent appears depends on the digits needed as well as on the size: 12345678
    // needs its eight digits and stays plain, while the smaller 1e7 needs one and becomes 1E+07.
    // On the small side 0.0001 is still plain and 1e-5 is not. Exponents carry a sign and at least
    // two digits, and negative zero keeps its sign.
    const struct {
        float value;
        std::string_view text;
    } cases[] = {
        {0, "0"},
        {-0.f, "-0"},
        {0.5f, "0.5"},
        {100, "100"},
        {1e6f, "1000000"},
        {1e7f, "1E+07"},
        {12345678, "12345678"},
        {123456789.f, "1.2345679E+08"},
        {1.5e10f, "1.5E+10"},
        {0.0001f, "0.0001"},
        {0.00012f, "0.00012"},
        {1e-5f, "1E-05"},
        {1.25e-7f, "1.25E-07"},
        {1.f / 3, "0.33333334"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSnapshotFloat(c.value), c.text) << c.text;
}

TEST(SnapshotTextTest, EveryWrittenFloatReadsBackAsTheSameFloat) {
    // Includes the largest float, the smallest normal one and a denormal, where a digit too few
    // would pick a neighbouring float. Hence the exact comparison.
    for (float f : {0.1f, 1.f / 3, 1e7f, 1e-5f, 100.f, 50.5f, 3.4028235e38f, 1.17549435e-38f, 7e-45f, -123.456f}) {
        SnapshotNode literal;
        literal.kind = SnapshotNode::Kind::Number;
        literal.text = FormatSnapshotFloat(f);
        EXPECT_EQ(ToFloat(literal), f) << literal.text;
    }
}

TEST(SnapshotTextTest, NumbersConvertOnlyWhenTheyFit) {
    // Builds the node by hand, so the converters see the literal exactly as given, without the
    // reader having a say in it.
    auto number = [](std::string text) {
        SnapshotNode n;
        n.kind = SnapshotNode::Kind::Number;
        n.text = std::move(text);
        return n;
    };
    EXPECT_EQ(ToInt32(number("-2147483648")), INT32_MIN);
    EXPECT_EQ(ToInt32(number("2147483647")), INT32_MAX);
    EXPECT_FALSE(ToInt32(number("2147483648")));
    // 1.0 and 1e3 are whole in value but not in form; a fraction or an exponent is enough to
    // refuse an int.
    EXPECT_FALSE(ToInt32(number("1.0")));
    EXPECT_FALSE(ToInt32(number("1e3")));
    EXPECT_EQ(ToFloat(number("5")), 5.f);
    EXPECT_EQ(ToFloat(number("2.5E+02")), 250.f);
    EXPECT_EQ(ToFloat(number("2.5e2")), 250.f);
    // 1e39 is above the largest float, about 3.4e38, and is refused instead of turning into
    // infinity.
    EXPECT_FALSE(ToFloat(number("1e39")));
    // Infinity can be formatted as text, but does not convert back to a float.
    EXPECT_FALSE(ToFloat(SnapshotNode::Float(std::numeric_limits<float>::infinity())));
    // The node's kind decides, not its text: a string that looks like a number stays a string.
    EXPECT_FALSE(ToFloat(SnapshotNode::String("1")));
}

// A chain of `levels` nested structs; the innermost holds one number.
std::string Nested(int levels) {
    std::string text;
    // Nested(1) is {"$type": "0|T",1}: the inner value follows as an element without a name.
    for (int i = 0; i < levels; ++i) text += "{\"$type\": \"0|T\",";
    text += "1";
    for (int i = 0; i < levels; ++i) text += "}";
    return text;
}

TEST(SnapshotTextTest, NestingAndSizeAreBounded) {
    Log::Capture log;
    // Without options eight levels are the limit. The number in the middle is not a level, so
    // Nested(8) just fits.
    EXPECT_TRUE(ReadSnapshotText(Nested(8)));
    EXPECT_FALSE(ReadSnapshotText(Nested(9)));
    // The byte limit is raised to 1048576, above the 200000 bytes of this text, so that the depth
    // is what refuses it.
    EXPECT_FALSE(ReadSnapshotText(std::string(100000, '{') + std::string(100000, '}'), {.maxBytes = 1 << 20}))
        << "deep text fails on the depth, not the stack";
    // The element sequence of a list is a level of its own.
    EXPECT_TRUE(ReadSnapshotText(R"({"$id":0,"$type":"0|L","$rlength":1,"$rcontent":[1]})", {.maxDepth = 2}));
    EXPECT_FALSE(ReadSnapshotText(R"({"$id":0,"$type":"0|L","$rlength":1,"$rcontent":[1]})", {.maxDepth = 1}));
    // So is a "$type" that holds an object: it cannot be used to climb past the limit.
    EXPECT_FALSE(ReadSnapshotText(R"({"$type": {"$type": {"$type": 1}}})", {.maxDepth = 2}));

    const std::string small = Nested(1);
    // The size limit is inclusive: a text of exactly maxBytes is read.
    EXPECT_TRUE(ReadSnapshotText(small, {.maxBytes = small.size()}));
    EXPECT_FALSE(ReadSnapshotText(small, {.maxBytes = small.size() - 1}));
}

TEST(SnapshotTextTest, TypeNumbersResolveToTheTokenThatIntroducedThem) {
    Log::Capture log;
    // "0|Rec" and "1|Cell" tie a number to a name, and the bare 1 in "b" refers back to Cell. The
    // 7 in "c" was never tied to a name.
    const auto root = ReadSnapshotText(
        R"({"$id": 0, "$type": "0|Rec", "a": {"$type": "1|Cell", 1, 2, 3}, "b": {"$type": 1, 4, 5, 6}, "c": {"$type": 7}})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->kind, SnapshotNode::Kind::Object);
    EXPECT_EQ(root->type, "Rec");
    EXPECT_EQ(root->Member("a")->type, "Cell");
    EXPECT_EQ(root->Member("b")->type, "Cell");
    EXPECT_EQ(root->Member("b")->elements.size(), 3u);
    // An unknown type number costs the node its type and logs a warning, but the rest of the tree
    // is still read.
    EXPECT_EQ(root->Member("c")->type, "");
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "type number 7 was not introduced"));
}

TEST(SnapshotTextTest, AWrittenTreeReadsBackAndWritesTheSameText) {
    SnapshotNode list = SnapshotNode::List("L");
    SnapshotNode cell = SnapshotNode::Struct("C");
    cell.elements = {SnapshotNode::Int(-1), SnapshotNode::Float(0.25f)};
    SnapshotNode item = SnapshotNode::Object("I");
    item.Add("cell", cell);
    // The same item goes in twice and has to come back as two elements.
    list.elements = {item, item};
    SnapshotNode root = SnapshotNode::Object("R");
    root.Add("name", SnapshotNode::String("星"));
    root.Add("none", SnapshotNode::Null());
    root.Add("list", list);
    const std::string text = WriteSnapshotText(root);
    const auto back = ReadSnapshotText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Member("list")->kind, SnapshotNode::Kind::List);
    EXPECT_EQ(back->Member("list")->elements.size(), 2u);
    EXPECT_EQ(back->Member("list")->elements[1].Member("cell")->type, "C");
    EXPECT_EQ(WriteSnapshotText(*back), text);
    // First and last match falling on one spot means that id 3 is not handed out twice, although
    // both list elements come from one item.
    EXPECT_EQ(text.rfind("\"$id\": 3,"), text.find("\"$id\": 3,")) << "ids count objects once each";
    EXPECT_EQ(text.back(), '}') << "no line break after the last line";
}

/// Every seed text of the snapshot reader's fuzz target, Base64 ones decoded.
std::vector<std::pair<std::string, std::string>> CorpusTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& entry : std::filesystem::directory_iterator(QUILLMOOR_FUZZ_CORPUS)) {
        // A file that can't be read, or Base64 that doesn't decode, stays in the list as an empty
        // text under its own name and does not end the collection.
        std::string text = Files::ReadAll(entry.path()).value_or("");
        if (entry.path().extension() == ".b64") text = Base64::Decode(text).value_or("");
        texts.emplace_back(entry.path().filename().string(), std::move(text));
    }
    // Directory iteration has no fixed order; sorting by file name makes runs comparable.
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(SnapshotTextTest, WritingReadingAndWritingAgainGivesTheSameTextForEveryAcceptedTree) {
    Log::Capture log;
    const auto texts = CorpusTexts();
    // With no seeds the loop below would pass without checking anything.
    ASSERT_FALSE(texts.empty());
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        const std::optional<SnapshotNode> tree = ReadSnapshotText(text);
        ASSERT_TRUE(tree) << "every seed reads";
        // The first writing is not compared with the seed, which may be spaced or numbered
        // differently. The writer's own text is the reference, and reading and writing that must
        // change nothing.
        const std::string written = WriteSnapshotText(*tree);
        // Escapes and ids can make the text longer than the first reading's limit.
        const std::optional<SnapshotNode> again = ReadSnapshotText(written, {.maxBytes = written.size()});
        ASSERT_TRUE(again) << written;
        EXPECT_EQ(WriteSnapshotText(*again), written);
    }
}

TEST(SnapshotTextTest, MemberNamesAreEscapedAsStringsAre) {
    SnapshotNode root = SnapshotNode::Object("R");
    for (const char* name : {"say \"hi\"", "back\\slash", "星", "tab\t", "CharacterType"})
        root.Add(name, SnapshotNode::Int(1));
    const std::string text = WriteSnapshotText(root);
    EXPECT_NE(text.find(R"("say \"hi\"": 1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("back\\slash": 1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("\u661f": 1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("CharacterType": 1)"), std::string::npos) << "the game's names are written as they are";
    const std::optional<SnapshotNode> back = ReadSnapshotText(text);
    ASSERT_TRUE(back);
    // Asserted, not just expected, because the loop below indexes both lists by the same i.
    ASSERT_EQ(back->members.size(), root.members.size());
    for (size_t i = 0; i < root.members.size(); ++i) EXPECT_EQ(back->members[i].name, root.members[i].name);
}

}  // namespace
}  // namespace Platform::Serial
