/*
 * Checks the text form of a player record and its Base64 wrapping in both directions. Writing is
 * compared with a fixed text and with exact number and escape forms, and most writer tests then
 * read the text back to show that nothing is lost. Reading is tested for what it tolerates, what
 * it repairs and what it refuses. A log capture tells these outcomes apart: a tolerated oddity
 * still gives a record, while a refusal gives none and leaves a warning.
 */
#include "game/player_save_text.hpp"

#include "platform/core/log.hpp"
#include "platform/serial/base64.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Velk::Engine {
namespace {

using Platform::Log::Capture;
using Platform::Log::Level;

// The four items use the rotations 0 to 3 and differing cells, so swapped fields or items would
// show up in a comparison. The mana of 50.5 is exact in binary, which keeps float rounding out of
// the fixed text.
PlayerSaveData TwoBagsTwoTools() {
    PlayerSaveData r;
    r.CharacterType = 2;
    r.PlayerName = "流星";
    r.Rounds = 5;
    r.data = {{1, 0, {0, 0, 0}}, {2, 1, {3, 0, 0}}, {101, 2, {1, 1, 0}}, {205, 3, {0, 2, 0}}};
    r.Money = 12;
    r.HP = 100;
    r.Mp = 50.5f;
    return r;
}

// Written out by hand from the format's rules: indentation, commas, numbering, escapes.
constexpr std::string_view kTwoBagsTwoTools = R"({
    "$id": 0,
    "$type": "0|Velk.Engine.PlayerSaveData, Quillmoor",
    "CharacterType": 2,
    "PlayerName": "\u6d41\u661f",
    "Rounds": 5,
    "data": {
        "$id": 1,
        "$type": "1|System.Collections.Generic.List`1[[Velk.Engine.SaveItemData, Quillmoor]], mscorlib",
        "$rlength": 4,
        "$rcontent": [
            {
                "$id": 2,
                "$type": "2|Velk.Engine.SaveItemData, Quillmoor",
                "ItemID": 1,
                "RotationState_int": 0,
                "InventoryPos": {
                    "$type": "3|Velk.Engine.Vector3Int, Quillmoor",
                    0,
                    0,
                    0
                }
            },
            {
                "$id": 3,
                "$type": 2,
                "ItemID": 2,
                "RotationState_int": 1,
                "InventoryPos": {
                    "$type": 3,
                    3,
                    0,
                    0
                }
            },
            {
                "$id": 4,
                "$type": 2,
                "ItemID": 101,
                "RotationState_int": 2,
                "InventoryPos": {
                    "$type": 3,
                    1,
                    1,
                    0
                }
            },
            {
                "$id": 5,
                "$type": 2,
                "ItemID": 205,
                "RotationState_int": 3,
                "InventoryPos": {
                    "$type": 3,
                    0,
                    2,
                    0
                }
            }
        ]
    },
    "Money": 12,
    "HP": 100,
    "Mp": 50.5
})";

TEST(PlayerSaveTextTest, TwoBagsTwoToolsAndAChineseNameAreWrittenByteForByte) {
    const std::string text = WritePlayerSaveText(TwoBagsTwoTools());
    EXPECT_EQ(text, kTwoBagsTwoTools);
    // The loop variable is unsigned because plain char may be signed. A byte of 0x80 or more would
    // then be negative and pass the comparison.
    for (unsigned char c : text) EXPECT_LT(c, 0x80) << "the text is plain ASCII";

    // The capture has to exist before the read, since it is what proves that reading our own text
    // logs nothing.
    Capture log;
    const auto back = ReadPlayerSaveText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, TwoBagsTwoTools());
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // line, so front() has an element to return.
    EXPECT_TRUE(log.Lines().empty()) << "our own tokens are known: " << log.Lines().front().text;
}

TEST(PlayerSaveTextTest, WriteReadWriteKeepsTextAndRecordForAwkwardFloats) {
    // The expected texts are short forms that still read back to the same float, such as
    // 0.33333334 for a third. Size alone does not decide on an exponent: 1e7 becomes 1E+07 while
    // the larger 12345678 is written out. At the small end 0.0001 stays plain and 1e-5 does not.
    const struct {
        float value;
        std::string_view text;
    } cases[] = {
        {0.1f, "0.1"},       {1.f / 3, "0.33333334"},
        {1e7f, "1E+07"},     {1e-5f, "1E-05"},
        {100, "100"},        {50.5f, "50.5"},
        {0.0001f, "0.0001"}, {12345678, "12345678"},
        {-2.5f, "-2.5"},     {3.4028235e38f, "3.4028235E+38"},
    };
    for (const auto& c : cases) {
        PlayerSaveData r = TwoBagsTwoTools();
        r.HP = c.value;
        r.Mp = c.value;
        const std::string first = WritePlayerSaveText(r);
        // The comma and line break belong to the search text, so the whole number has to match;
        // "0.1" would otherwise also be found at the start of "0.12". HP is searched because a
        // member follows it, whereas Mp is the last one and has no comma.
        EXPECT_NE(first.find(std::string("\"HP\": ") + std::string(c.text) + ",\n"), std::string::npos) << c.text;
        const auto back = ReadPlayerSaveText(first);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, r) << c.text;
        // Writing the record that was read must give the same bytes, so repeated saving does not
        // let a value drift.
        EXPECT_EQ(WritePlayerSaveText(*back), first) << c.text;
    }
}

TEST(PlayerSaveTextTest, EmptyListAndNoNameHaveTheirOwnForms) {
    // The name is left unset, which is written as null and must come back as unset.
    PlayerSaveData r;
    r.CharacterType = 1;
    r.HP = 10;
    const std::string text = WritePlayerSaveText(r);
    EXPECT_NE(text.find("\"PlayerName\": null,\n"), std::string::npos);
    // The brackets of an empty list still stand on separate lines. The item type gets its number 2
    // with the first item, so without items that number must not appear.
    EXPECT_NE(text.find("\"$rlength\": 0,\n        \"$rcontent\": [\n        ]\n    },"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"2|"), std::string::npos) << "an empty list introduces no item type";
    EXPECT_EQ(ReadPlayerSaveText(text), r);
}

TEST(PlayerSaveTextTest, NamesOutsideTheBasicPlaneAndControlCharactersRoundTrip) {
    PlayerSaveData r = TwoBagsTwoTools();
    // Mixes characters that have a short escape, control characters that have none, and one
    // character outside the basic plane.
    r.PlayerName = std::string("a\"\\\t\n\r\x01\x0b\x7f") + "😀";
    const std::string text = WritePlayerSaveText(r);
    // Control characters without a short escape stay as raw bytes. The emoji U+1F600 becomes a
    // surrogate pair: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give d83d and whose
    // lower ten bits 0x200 give de00. The literal is split because \x01 inside a raw string would
    // be four characters of text.
    EXPECT_NE(text.find(R"("PlayerName": "a\"\\\t\n\r)"
                        "\x01\x0b\x7f"
                        R"(\ud83d\ude00",)"),
              std::string::npos)
        << text;
    EXPECT_EQ(ReadPlayerSaveText(text), r);
}

TEST(PlayerSaveTextTest, ReadingIsLenientWhereTheFormatAllowsIt) {
    // Members reordered, an unknown member, compact layout, float forms without a point and with
    // a lower-case exponent, tokens of another client and a list that is null.
    const std::string_view text =
        R"({"$id":0,"$type":"0|Other.Record, Elsewhere","Mp":5e1,"Extra":{"$id":1,"$type":"1|X"},)"
        R"("HP":100,"data":null,"Rounds":3,"PlayerName":"\u6D41","CharacterType":1,"Money":-4})";
    Capture log;
    const auto r = ReadPlayerSaveText(text);
    ASSERT_TRUE(r);
    // The text holds 5e1, so a lower-case exponent without a point reads as 50.
    EXPECT_EQ(r->Mp, 50);
    EXPECT_EQ(r->HP, 100);
    EXPECT_TRUE(r->data.empty());
    EXPECT_EQ(r->Rounds, 3);
    EXPECT_EQ(r->PlayerName, "流");
    EXPECT_EQ(r->CharacterType, 1);
    EXPECT_EQ(r->Money, -4);
    // The two oddities are logged at different levels, a foreign type name as information and an
    // unknown member as a warning. A warning therefore does not by itself mean that the record was
    // refused.
    EXPECT_TRUE(log.Contains(Level::Info, "Other.Record, Elsewhere")) << "an unknown token is logged";
    EXPECT_TRUE(log.Contains(Level::Warning, "\"Extra\"")) << "an unknown member is logged";
}

TEST(PlayerSaveTextTest, AShortListKeepsWhatWasReadAndSaysSo) {
    std::string text = WritePlayerSaveText(TwoBagsTwoTools());
    // The 13 is the length of the replaced text, ten characters for the quoted name plus colon,
    // space and digit. The list now announces nine items and holds four; those four are kept and
    // the mismatch is logged as an error.
    text.replace(text.find("\"$rlength\": 4"), 13, "\"$rlength\": 9");
    Capture log;
    const auto r = ReadPlayerSaveText(text);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->data.size(), 4u);
    EXPECT_TRUE(log.Contains(Level::Error, "$rlength"));
}

TEST(PlayerSaveTextTest, HostileTextsGiveNoRecordAndAWarning) {
    const std::string good = WritePlayerSaveText(TwoBagsTwoTools());
    // Alters one place in a good text, so each such case differs from a readable record in that
    // place alone. If the searched text is no longer found, replace throws, and the test fails
    // rather than trying the unchanged text.
    auto with = [&](std::string_view from, std::string_view to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Twenty objects inside the outer one go well past the limit of 8. The closing braces match
    // the opening ones, so the text is not refused for being cut off.
    std::string deep = R"({"$id":0,"HP":)";
    for (int i = 0; i < 20; ++i) deep += "{\"a\":";
    deep += "1";
    deep += std::string(20, '}') + "}";
    std::string huge = good;
    // Inserted before the last brace as an unknown member, which a text of normal size may
    // contain, so what the case adds is its length.
    huge.insert(huge.size() - 1, ",\"pad\": \"" + std::string(100 * 1024, 'x') + "\"");
    // The number cases lie just past their limits: 2147483648 is one above the largest 32-bit
    // integer, -2147483649 one below the smallest, and 1e39 exceeds the largest float of about
    // 3.4e38. In the short escape case the closing quote is replaced too, so the escape runs into
    // the comma.
    const struct {
        std::string_view what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not the layout", "hello"},
        {"JSON array", "[1, 2]"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"text after the end", good + "{}"},
        {"a plain number", "42"},
        {"health beyond a float", with("\"HP\": 100", "\"HP\": 1e39")},
        {"health NaN", with("\"HP\": 100", "\"HP\": NaN")},
        {"health Infinity", with("\"HP\": 100", "\"HP\": Infinity")},
        {"money beyond 32 bits", with("\"Money\": 12", "\"Money\": 2147483648")},
        {"an item id beyond 32 bits", with("\"ItemID\": 101", "\"ItemID\": -2147483649")},
        {"a fraction for an integer", with("\"Rounds\": 5", "\"Rounds\": 5.5")},
        {"an unknown escape", with("\\u6d41", "\\x41")},
        {"a short \\u escape", with("\\u6d41\\u661f\"", "\\u6d")},
        {"a huge $rlength", with("\"$rlength\": 4", "\"$rlength\": 99999999999")},
        {"a negative $rlength", with("\"$rlength\": 4", "\"$rlength\": -1")},
        {"nesting deeper than 8", deep},
        {"100 KiB of text", huge},
        {"an unterminated string", R"({"$id": 0, "PlayerName": "abc)"},
        {"a bare word", R"({"$id": 0, "Money": true})"},
    };
    for (const auto& c : cases) {
        Capture log;
        EXPECT_FALSE(ReadPlayerSaveText(c.text)) << c.what;
        EXPECT_TRUE(log.Count(Level::Warning, "") > 0) << c.what;
    }
}

TEST(PlayerSaveTextTest, UnpairedSurrogatesReadAsReplacementCharacters) {
    // Each lone half becomes one U+FFFD, the bytes EF BF BD, and what follows it is kept. In the
    // last case the first high half is replaced while the second still pairs with the low half.
    // The "A" is a separate literal because \xBDA would be read as one escape.
    const struct {
        std::string_view escaped;
        std::string_view utf8;
    } cases[] = {
        {R"(\ud83d)", "\xEF\xBF\xBD"},
        {R"(\ude00)", "\xEF\xBF\xBD"},
        {R"(\ud83dx)", "\xEF\xBF\xBDx"},
        {R"(\ud83d\u0041)",
         "\xEF\xBF\xBD"
         "A"},
        {R"(\ud83d\ud83d\ude00)", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"$id": 0, "PlayerName": ")") + std::string(c.escaped) + "\"}";
        const auto r = ReadPlayerSaveText(text);
        ASSERT_TRUE(r) << c.escaped;
        EXPECT_EQ(r->PlayerName, c.utf8) << c.escaped;
    }
}

TEST(PlayerSaveTextTest, Base64CarriesTheTextBothWays) {
    const PlayerSaveData r = TwoBagsTwoTools();
    const std::string wire = EncodePlayerSaveData(r);
    EXPECT_EQ(Platform::Base64::Decode(wire), WritePlayerSaveText(r));
    EXPECT_EQ(DecodePlayerSaveData(wire), r);

    // Three refusals must give exactly three warnings, one each: text that is not Base64, a good
    // text with a line break at its end, and valid Base64 of 65 KiB of spaces.
    Capture log;
    EXPECT_FALSE(DecodePlayerSaveData("NOT"));
    EXPECT_FALSE(DecodePlayerSaveData(wire + "\n")) << "no line breaks";
    EXPECT_FALSE(DecodePlayerSaveData(Platform::Base64::Encode(std::string(65 * 1024, ' '))));
    EXPECT_EQ(log.Count(Level::Warning, ""), 3);
}

}  // namespace
}  // namespace Velk::Engine
