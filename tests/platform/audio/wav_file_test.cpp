// WAV files read into clips, and refused with a reason when any size in them does not hold.
#include "platform/assets/assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/wav_file.hpp"
#include "platform/core/log.hpp"
#include "support/temp_assets.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {
namespace {

// Overwrites two bytes in place, low byte first as WAV stores its numbers, so out must already
// reach at + 2 bytes. For example 22050, which is 0x5622, is stored as 22 56.
void Put16(std::string& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
}
// The low half goes first, which keeps the whole number little-endian: 44 becomes 2C 00 00 00. It
// needs four bytes already present at the offset.
void Put32(std::string& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}
// The id must have four characters, because the size is written at offset 4 whatever its length.
// The stored size leaves out the padding byte that brings an odd body to an even length: "odd" is
// stored with size 3 but takes 8 + 3 + 1 = 12 bytes.
std::string Chunk(std::string_view id, std::string body) {
    std::string out(id);
    out.resize(8);
    Put32(out, 4, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out += '\0';
    return out;
}
// Builds a 16-byte body for 16-bit PCM whose derived fields agree with each other. For 2 channels
// at 44100 Hz the block align is 2 * 2 = 4 and the byte rate 44100 * 4 = 176400. The tests for
// lying headers rely on this, since they start from a consistent body and then change one field.
std::string FormatBody(std::uint16_t channels, std::uint32_t rate) {
    std::string b(16, '\0');
    Put16(b, 0, 1);
    Put16(b, 2, channels);
    Put32(b, 4, rate);
    Put32(b, 8, rate * channels * 2);
    Put16(b, 12, static_cast<std::uint16_t>(channels * 2));
    Put16(b, 14, 16);
    return b;
}
// The cast to unsigned keeps the bit pattern, so negative samples survive the byte split: -32768
// becomes 0x8000 and is stored as 00 80.
std::string SampleBody(const std::vector<std::int16_t>& samples) {
    std::string b(samples.size() * 2, '\0');
    for (std::size_t i = 0; i < samples.size(); ++i) Put16(b, 2 * i, static_cast<std::uint16_t>(samples[i]));
    return b;
}
// The four dots hold the place of the size, which can be filled in only when the total is known.
// It counts what follows the first 8 bytes: four mono samples give 12 + 24 + 8 + 8 = 52 bytes and
// a size of 44.
std::string Riff(const std::string& chunks) {
    std::string out = "RIFF....WAVE" + chunks;
    Put32(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    return out;
}
/// A mono file at 22050 Hz: header 12 bytes, fmt chunk at 12 (body at 20), data chunk at 36.
std::string Mono(const std::vector<std::int16_t>& samples) {
    // Tests patch this layout by absolute offset: RIFF size at 4, fmt size at 16, format tag at
    // 20, channels at 22, rate at 24, byte rate at 28, block align at 32, bits at 34, data size at
    // 40, samples from 44. Changing the order or length of the chunks here moves all of those.
    return Riff(Chunk("fmt ", FormatBody(1, 22050)) + Chunk("data", SampleBody(samples)));
}

TEST(WavFile, ReadsPcmSamplesAndSkipsOtherChunks) {
    std::string why;
    auto mono = ReadWav("Tick", Mono({0, 1000, -32768, 32767}), why);
    ASSERT_NE(mono, nullptr) << why;
    EXPECT_EQ(mono->name, "Tick");
    EXPECT_EQ(mono->frequency, 22050);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->samples, (std::vector<std::int16_t>{0, 1000, -32768, 32767}));
    EXPECT_FLOAT_EQ(mono->length, 4.f / 22050);

    // An odd-sized chunk before the data is padded, a chunk after it is skipped, and bytes after
    // the RIFF chunk are not the file's.
    std::string other = Riff(Chunk("LIST", "odd") + Chunk("fmt ", FormatBody(2, 44100)) +
                             Chunk("data", SampleBody({1, -1, 2, -2, 3, -3})) + Chunk("cue ", "1234"));
    auto stereo = ReadWav("Pair", other + "trailing", why);
    ASSERT_NE(stereo, nullptr) << why;
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->samples.size(), 6u);
    EXPECT_FLOAT_EQ(stereo->length, 3.f / 44100) << "the length counts frames, not samples";

    // A fmt body may be longer than 16 bytes. Here it has 18, the last two being an extension size
    // of zero, and the clip must still load.
    std::string longFormat =
        Riff(Chunk("fmt ", FormatBody(1, 8000) + std::string(2, '\0')) + Chunk("data", SampleBody({1})));
    EXPECT_NE(ReadWav("Ext", longFormat, why), nullptr) << why;
}

// Each case damages one aspect of a file and must yield no clip and a reason containing the given
// fragment. The byte counts in the fragments follow from good being 52 bytes long, with a RIFF
// size of 44, so changing its samples changes them too.
TEST(WavFile, RefusesTruncatedLyingAndUnreadableFiles) {
    const std::string good = Mono({5, 6, 7, 8});
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        const char* why;
    };
    const Case cases[] = {
        {"empty", [] { return std::string(); }, "too short for a WAV header"},
        {"not RIFF", [&] { return "RIFX" + good.substr(4); }, "not a RIFF/WAVE file"},
        {"not WAVE", [&] { return good.substr(0, 8) + "AVI " + good.substr(12); }, "not a RIFF/WAVE file"},
        {"truncated in the samples", [&] { return good.substr(0, good.size() - 3); }, "the RIFF chunk claims 44 bytes"},
        {"truncated in a chunk header", [&] { return good.substr(0, 40); }, "the RIFF chunk claims"},
        {"a RIFF size that promises more",
         [&] {
             std::string b = good;
             Put32(b, 4, 0xFFFFFFF0u);
             return b;
         },
         "the RIFF chunk claims 4294967280 bytes"},
        {"a chunk header cut off by the RIFF size",
         [&] {
             std::string b = good + "dat";
             // The size is raised to 47 so that the three extra bytes belong to the RIFF chunk.
             // Left at 44, they would be trailing bytes, which the reader ignores.
             Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
             return b;
         },
         "a chunk header is cut off at byte 52"},
        {"a data size beyond the file",
         [&] {
             std::string b = good;
             // The largest 32-bit size catches an end check that overflows: 44 + 4294967295 wraps
             // to 43 in 32 bits and would seem to fit.
             Put32(b, 40, 0xFFFFFFFFu);
             return b;
         },
         "the chunk \"data\" at byte 36 claims 4294967295 bytes, 8 remain"},
        {"a fmt size beyond the file",
         [&] {
             std::string b = good;
             Put32(b, 16, 1000);
             return b;
         },
         "the chunk \"fmt \" at byte 12 claims 1000 bytes"},
        {"a short fmt chunk",
         [] { return Riff(Chunk("fmt ", FormatBody(1, 22050).substr(0, 14)) + Chunk("data", SampleBody({1}))); },
         "the fmt chunk is 14 bytes"},
        {"float samples",
         [&] {
             std::string b = good;
             Put16(b, 20, 3);
             return b;
         },
         "format tag 3 is not uncompressed PCM"},
        {"8-bit samples",
         [&] {
             std::string b = good;
             // The block align and byte rate still describe 16-bit samples, yet the reason must
             // name the bit depth.
             Put16(b, 34, 8);
             return b;
         },
         "8-bit samples"},
        {"no channels",
         [&] {
             std::string b = good;
             Put16(b, 22, 0);
             return b;
         },
         "0 channels"},
        {"a zero sample rate",
         [&] {
             std::string b = good;
             Put32(b, 24, 0);
             return b;
         },
         "a sample rate of 0 Hz"},
        {"a block align that lies",
         [&] {
             std::string b = good;
             // One channel of 16-bit samples needs a block align of 2.
             Put16(b, 32, 4);
             return b;
         },
         "a block align of 4 for 1 channels"},
        {"a byte rate that lies",
         [&] {
             std::string b = good;
             // The consistent value is 22050 * 2 = 44100.
             Put32(b, 28, 1234);
             return b;
         },
         "a byte rate of 1234"},
        {"half a frame",
         [] {
             // Three samples are 6 bytes, which is one and a half stereo frames.
             return Riff(Chunk("fmt ", FormatBody(2, 22050)) + Chunk("data", SampleBody({1, 2, 3})));
         },
         "6 bytes of samples, not a whole number of 4-byte frames"},
        {"no samples", [] { return Riff(Chunk("fmt ", FormatBody(1, 22050)) + Chunk("data", {})); }, "no samples"},
        {"no data chunk", [] { return Riff(Chunk("fmt ", FormatBody(1, 22050))); }, "no data chunk"},
        {"no fmt chunk", [] { return Riff(Chunk("LIST", "ab")); }, "no fmt chunk"},
        {"data before fmt", [] { return Riff(Chunk("data", SampleBody({1})) + Chunk("fmt ", FormatBody(1, 22050))); },
         "the data chunk comes before the fmt chunk"},
        {"two fmt chunks",
         [] {
             return Riff(Chunk("fmt ", FormatBody(1, 22050)) + Chunk("fmt ", FormatBody(1, 22050)) +
                         Chunk("data", SampleBody({1})));
         },
         "a second fmt chunk"},
        {"two data chunks",
         [] {
             return Riff(Chunk("fmt ", FormatBody(1, 22050)) + Chunk("data", SampleBody({1})) +
                         Chunk("data", SampleBody({1})));
         },
         "a second data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(ReadWav("Bad", c.bytes(), why), nullptr);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

TEST(WavFile, EveryCutOrBrokenHeaderByteIsRefusedOrReadWithinTheFile) {
    const std::string good = Riff(Chunk("LIST", "odd") + Chunk("fmt ", FormatBody(2, 22050)) +
                                  Chunk("data", SampleBody({1, 2, 3, 4, 5, 6})));
    std::string why;
    // The loop stops one byte short of the full file, so each prefix holds less than its RIFF size
    // claims and must be refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // Cleared each time, or a reason left by the round before would satisfy the check below.
        why.clear();
        EXPECT_EQ(ReadWav("Cut", good.substr(0, n), why), nullptr) << n << " bytes";
        EXPECT_FALSE(why.empty());
    }
    // Whatever a broken byte says, the samples read are never more than the file holds.
    for (std::size_t at = 0; at < good.size(); ++at)
        for (char broken : {'\0', '\x01', '\x7f', '\xff'}) {
            std::string b = good;
            b[at] = broken;
            why.clear();
            // Either outcome is accepted, since a changed byte may be a mere sample value or leave
            // the file valid. What must hold is the bound on a clip and a reason for a refusal.
            if (auto clip = ReadWav("Broken", b, why)) {
                EXPECT_LE(clip->samples.size() * 2, b.size()) << "byte " << at;
            } else {
                EXPECT_FALSE(why.empty()) << "byte " << at;
            }
        }
}

class WavAssets : public AssetsTest::TempAssets {};

TEST_F(WavAssets, ClipsLoadFromFilesByAddressAndABadFileIsAnErrorNamingIt) {
    Put("Assets/Sound/Tick.wav", Mono({1, 2, 3}));
    // Three samples make a file of 50 bytes; 45 keep the whole header and one byte of samples,
    // while the RIFF size still claims 42.
    Put("Assets/Sound/Cut.wav", Mono({1, 2, 3}).substr(0, 45));
    Log::Capture log;
    auto tick = Assets::Load<AudioClip>("Assets/Sound/Tick.wav");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->name, "Tick");
    EXPECT_EQ(tick->samples.size(), 3u);
    // The two spellings must meet in one address, as the same clip object is expected back.
    EXPECT_EQ(Assets::Load<AudioClip>("Assets/Sound/./Tick.wav"), tick) << "one clip per address";
    // Has to come before the bad loads, whose errors go to the same capture.
    EXPECT_EQ(log.Count(Log::Level::Error, ""), 0);

    EXPECT_EQ(Assets::Load<AudioClip>("Assets/Sound/Cut.wav"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "AudioClip Assets/Sound/Cut.wav: not a clip: the RIFF chunk claims"));
    EXPECT_EQ(Assets::Load<AudioClip>("Assets/Sound/Missing.wav"), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "AudioClip Assets/Sound/Missing.wav: cannot be loaded"));
    EXPECT_NE(Assets::Load<AudioClip>("Builtin/Sound/Click"), nullptr) << "the synthesised clips stay";
}

}  // namespace
}  // namespace Platform
