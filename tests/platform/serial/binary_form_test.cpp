/*
 * Pins the binary form of a key-value map byte for byte, then checks that the reader takes back
 * what the writer made and refuses damaged input. Expected bytes are put together by small
 * helpers: one for raw bytes, one for length-prefixed texts and one for the fixed opening that
 * each map shares. The damage cases start from one good file and overwrite bytes at computed
 * offsets, so a change in the layout also moves those offsets.
 */
#include "platform/serial/binary_form.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Platform::Serial::Binary {
namespace {

// Takes ints so that values above 0x7F and running counters can stand in the braces; each is cut
// down to one byte.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
}

// S(x) for ASCII texts: 01, the count of units, then each unit as two bytes.
std::string S(std::string_view ascii) {
    std::string out = Bytes({0x01});
    const auto n = static_cast<std::uint32_t>(ascii.size());
    // The count goes out lowest byte first. S("$k") is therefore 01 02 00 00 00 24 00 6B 00, nine
    // bytes, a length that the offsets further down rely on.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// The opening uses up type ids 0 and 1 and object references 0 and 1, for the map and its
// comparer. Numbering in the pairs that follow therefore starts at 2 for both.
std::string Header() {
    return Bytes({0x02, 0x2F, 0, 0, 0, 0}) + S(kMapToken) + Bytes({0, 0, 0, 0, 0x01}) + S("comparer") +
           Bytes({0x2F, 1, 0, 0, 0}) + S(kComparerToken) + Bytes({1, 0, 0, 0, 0x05});
}

TEST(BinaryForm, SingleValuesAreFiveBytesLittleEndian) {
    EXPECT_EQ(WriteInt(3), Bytes({0x18, 0x03, 0, 0, 0}));
    // Negative numbers are two's complement: -2 is 0xFFFFFFFE, lowest byte first.
    EXPECT_EQ(WriteInt(-2), Bytes({0x18, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(WriteFloat(1.0f), Bytes({0x20, 0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(ReadInt(WriteInt(-123456)), -123456);
    // Exact equality holds because the four bytes carry the float's bits, with no decimal step
    // that could round.
    EXPECT_EQ(ReadFloat(WriteFloat(0.8f)), 0.8f);
    // Each reads only its own type, and only whole values.
    EXPECT_EQ(ReadInt(WriteFloat(1.0f)), std::nullopt);
    EXPECT_EQ(ReadFloat(WriteInt(3)), std::nullopt);
    EXPECT_EQ(ReadInt(Bytes({0x18, 3, 0, 0})), std::nullopt);
    EXPECT_EQ(ReadInt(WriteInt(3) + "x"), std::nullopt);
}

TEST(BinaryForm, TheWorkedExampleByteForByte) {
    // The pair count after 06 fills eight bytes. The key and its labels are spelled out here
    // instead of going through S(), so this case does not depend on that helper for them. The
    // value sits in an array of 5 elements of 1 byte, which is why 08 is followed by 5 and then 1.
    const std::string expected = Header() + Bytes({0x06, 1, 0, 0, 0, 0, 0, 0, 0}) + Bytes({0x04, 0x2E}) +
                                 Bytes({0x27, 0x01, 0x02, 0, 0, 0, 0x24, 0, 0x6B, 0}) +
                                 Bytes({0x01, 0x04, 0, 0, 0, 0x52, 0, 0x61, 0, 0x6E, 0, 0x6B, 0}) +
                                 Bytes({0x01, 0x01, 0x02, 0, 0, 0, 0x24, 0, 0x76, 0}) + Bytes({0x2F, 2, 0, 0, 0}) +
                                 S(kByteArrayToken) + Bytes({2, 0, 0, 0}) + Bytes({0x08, 5, 0, 0, 0, 1, 0, 0, 0}) +
                                 Bytes({0x18, 3, 0, 0, 0}) + Bytes({0x05, 0x05, 0x07, 0x05});
    const std::string written = WriteKeyValues({{"Rank", WriteInt(3)}});
    EXPECT_EQ(written, expected);
    auto back = ReadKeyValues(written);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (KeyValues{{"Rank", WriteInt(3)}}));
}

TEST(BinaryForm, FourKeysNameTheByteArrayOnceAndCountReferencesOn) {
    const KeyValues pairs{{"Rank", WriteInt(7)},
                          {"SfxVolume", WriteFloat(0.5f)},
                          {"BackgroundVolume", WriteFloat(1)},
                          {"UIVolume", WriteFloat(0.25f)}};
    const std::string written = WriteKeyValues(pairs);

    std::string expected = Header() + Bytes({0x06, 4, 0, 0, 0, 0, 0, 0, 0});
    int reference = 2;
    for (const auto& [key, value] : pairs) {
        expected += Bytes({0x04, 0x2E, 0x27}) + S("$k") + S(key) + Bytes({0x01}) + S("$v");
        // The first pair introduces type 2 with 2F and its name; the later ones cite the same id
        // with 30 and leave the name out.
        expected += reference == 2 ? Bytes({0x2F, 2, 0, 0, 0}) + S(kByteArrayToken) : Bytes({0x30, 2, 0, 0, 0});
        // The increment must come after the test on `reference` above. The four arrays take the
        // references 2, 3, 4 and 5, while their type id stays 2.
        expected += Bytes({reference++, 0, 0, 0, 0x08, 5, 0, 0, 0, 1, 0, 0, 0}) + value + Bytes({0x05, 0x05});
    }
    expected += Bytes({0x07, 0x05});
    EXPECT_EQ(written, expected);
    EXPECT_EQ(ReadKeyValues(written), pairs);
}

TEST(BinaryForm, AnEmptyMapAndTextsBeyondAscii) {
    EXPECT_EQ(WriteKeyValues({}), Header() + Bytes({0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0x07, 0x05}));
    // S() can't build these keys, as it widens single ASCII bytes, so the wide texts are checked
    // by a round trip and not against expected bytes.
    const KeyValues wide{{"音量", WriteFloat(0.5f)}, {"", ""}};
    EXPECT_EQ(ReadKeyValues(WriteKeyValues(wide)), wide);
}

TEST(BinaryForm, EveryBrokenFileIsRefusedWithWhereItBroke) {
    const std::string good = WriteKeyValues({{"Rank", WriteInt(3)}, {"UIVolume", WriteFloat(1)}});
    const std::size_t arrayAt = Header().size();
    const std::size_t firstKeyCount = arrayAt + 9 + 3 + 9 + 1;  // after 06 n, 04 2E 27, S("$k"), 01
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string hugePairCount = good;
    // The count fills arrayAt + 1 to arrayAt + 8, lowest byte first, so this sets its highest byte
    // and asks for 0x7F00000000000002 pairs. Reserving room for that many before checking would
    // fail.
    hugePairCount[arrayAt + 8] = char(0x7F);
    std::string negativeText = good;
    // Four FF bytes are -1 when the count is read as signed.
    negativeText.replace(firstKeyCount, 4, Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    std::string longText = good;
    // Lowest byte first this is 0x00010000: 65536 units, or 131072 bytes of text.
    longText.replace(firstKeyCount, 4, Bytes({0x00, 0x00, 0x01, 0x00}));
    std::string wrongTag = good;
    wrongTag[0] = 0x03;
    std::string unknownType = good;
    // The second pair's "30 02" names type 2 before anything named it, once the first pair says 30.
    const std::size_t firstType = firstKeyCount + 4 + 8 + 1 + 9;
    // firstType skips the key's count (4), "Rank" as 8 bytes, one tag byte and S("$v") (9), and so
    // lands on the 2F of the first pair. Replacing that tag, its id and the whole name leaves a
    // bare reference to type 2.
    unknownType.replace(firstType, 5 + S(kByteArrayToken).size(), Bytes({0x30, 2, 0, 0, 0}));
    std::string wideElements = good;
    // Skips tag and type id (5), the type's name and the object reference (4) to reach the 08 of
    // the array. The element count starts one byte further on and the element width five bytes
    // further on.
    const std::size_t firstArray = firstType + 5 + S(kByteArrayToken).size() + 4;
    wideElements[firstArray + 5] = 2;
    std::string longValue = good;
    // 0x60 claims 96 elements, while 77 bytes are left from the start of the value to the end of
    // the file.
    longValue[firstArray + 1] = char(0x60);
    // The writer doesn't look for repeated keys; refusing them is the reader's part.
    const std::string twice = WriteKeyValues({{"Rank", WriteInt(1)}, {"Rank", WriteInt(2)}});

    for (const Case& c : {
             Case{"empty", ""},
             Case{"garbage", "not a save file at all, just text"},
             Case{"cut short", good.substr(0, good.size() - 1)},
             Case{"cut inside a value", good.substr(0, good.size() / 2)},
             Case{"trailing bytes", good + "x"},
             Case{"pair count beyond the bytes", hugePairCount},
             Case{"negative text count", negativeText},
             Case{"text count beyond the bytes", longText},
             Case{"wrong first tag", wrongTag},
             Case{"type id never named", unknownType},
             Case{"elements wider than a byte", wideElements},
             Case{"value beyond the bytes", longValue},
             Case{"a key twice", twice},
         }) {
        SCOPED_TRACE(c.what);
        std::string problem;
        EXPECT_EQ(ReadKeyValues(c.bytes, &problem), std::nullopt);
        // A refusal also has to fill in the message and name the byte offset where reading
        // stopped.
        EXPECT_NE(problem.find("at byte"), std::string::npos) << problem;
    }
    // The undamaged bytes must still read, or the refusals above would say nothing about the
    // damage.
    EXPECT_TRUE(ReadKeyValues(good));
}

TEST(BinaryForm, ManyKeysReadBackAndADuplicateFarFromItsTwinIsFound) {
    KeyValues pairs;
    for (int i = 0; i < 20000; ++i) pairs.emplace_back("key" + std::to_string(i), WriteInt(i));
    EXPECT_EQ(ReadKeyValues(WriteKeyValues(pairs)), std::optional<KeyValues>(pairs));
    // Renames the last key, so the twins stand 19999 places apart and comparing neighbours would
    // not find them.
    pairs.back().first = "key0";
    std::string problem;
    EXPECT_EQ(ReadKeyValues(WriteKeyValues(pairs), &problem), std::nullopt);
    EXPECT_NE(problem.find("the key \"key0\" comes twice"), std::string::npos) << problem;
}

}  // namespace
}  // namespace Platform::Serial::Binary
