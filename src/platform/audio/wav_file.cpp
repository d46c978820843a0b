/*
 * Turns the bytes of a WAV file into an audio clip, or refuses them with a reason. ReadWav checks
 * the RIFF header, then walks the chunks once, taking the format through ReadFormat and keeping a
 * view of the sample bytes. The format chunk has to come before the data chunk, and a repeat of
 * either is refused. Samples are copied out only after the walk has succeeded, so a refusal
 * returns null with the reason in why.
 */
#include "platform/audio/wav_file.hpp"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

namespace {
constexpr std::uint16_t kPcm = 1;
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 192000;

// Little-endian read: bytes 44 AC (hex) give 0xAC44 = 44100. The casts to unsigned char stop a
// byte above 0x7F from being sign-extended where char is signed. The caller must have checked that
// at + 1 is inside b, since operator[] does not.
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | std::uint32_t(U16(b, at + 2)) << 16; }

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
};

// The fmt chunk's body: what it states has to agree with itself, since the data is cut by it.
bool ReadFormat(std::string_view body, Format& out, std::string& why) {
    // Sixteen bytes cover the fields read below; a longer body is accepted and its extra bytes are
    // ignored.
    if (body.size() < 16) {
        why = fmt::format("the fmt chunk is {} bytes, too short for a format", body.size());
        return false;
    }
    const std::uint16_t tag = U16(body, 0);
    const std::uint16_t channels = U16(body, 2);
    const std::uint32_t rate = U32(body, 4);
    const std::uint32_t byteRate = U32(body, 8);
    const std::uint16_t blockAlign = U16(body, 12);
    const std::uint16_t bits = U16(body, 14);
    // The first failed check sets the reason. Channels and rate are bounded before the derived
    // fields are compared, so rate * blockAlign cannot overflow: stereo at 44100 Hz needs a block
    // align of 4 and a byte rate of 176400.
    if (tag != kPcm) why = fmt::format("format tag {} is not uncompressed PCM (1)", tag);
    else if (bits != 16) why = fmt::format("{}-bit samples (only 16-bit ones are read)", bits);
    else if (channels < 1 || channels > 2) why = fmt::format("{} channels (1 or 2 are read)", channels);
    else if (rate < kMinRate || rate > kMaxRate) why = fmt::format("a sample rate of {} Hz", rate);
    else if (blockAlign != channels * 2)
        why = fmt::format("a block align of {} for {} channels of 16 bits", blockAlign, channels);
    else if (byteRate != rate * blockAlign)
        why = fmt::format("a byte rate of {} for {} Hz and {} bytes a frame", byteRate, rate, blockAlign);
    else {
        out = {channels, rate, blockAlign};
        return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<const AudioClip> ReadWav(std::string name, std::string_view bytes, std::string& why) {
    if (bytes.size() < 12) {
        why = fmt::format("{} bytes, too short for a WAV header", bytes.size());
        return nullptr;
    }
    if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        why = "not a RIFF/WAVE file";
        return nullptr;
    }
    const std::uint32_t riffSize = U32(bytes, 4);
    // The stated size counts the 4 bytes of "WAVE", hence the minimum. The subtraction cannot
    // wrap, as at least 12 bytes are present.
    if (riffSize < 4 || riffSize > bytes.size() - 8) {
        why = fmt::format("the RIFF chunk claims {} bytes, the file holds {} after its header", riffSize,
                          bytes.size() - 8);
        return nullptr;
    }
    const std::size_t end = 8 + std::size_t(riffSize);
    Format format;
    bool haveFormat = false;
    std::string_view data;
    bool haveData = false;
    std::size_t at = 12;
    while (at < end) {
        if (end - at < 8) {
            why = fmt::format("a chunk header is cut off at byte {}", at);
            return nullptr;
        }
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared with what remains rather than added to body, so a huge size cannot wrap around.
        if (size > end - body) {
            why = fmt::format("the chunk \"{}\" at byte {} claims {} bytes, {} remain", id, at, size, end - body);
            return nullptr;
        }
        if (id == "fmt ") {
            if (haveFormat) {
                why = "a second fmt chunk";
                return nullptr;
            }
            if (!ReadFormat(bytes.substr(body, size), format, why)) return nullptr;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                why = "the data chunk comes before the fmt chunk";
                return nullptr;
            }
            if (haveData) {
                why = "a second data chunk";
                return nullptr;
            }
            data = bytes.substr(body, size);
            haveData = true;
        }
        // A 5-byte chunk advances by 6. If the last chunk is odd and its padding is absent, at
        // ends one past end and the loop still stops.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    if (!haveFormat || !haveData) {
        why = haveFormat ? "no data chunk" : "no fmt chunk";
        return nullptr;
    }
    if (data.empty()) {
        why = "no samples";
        return nullptr;
    }
    // ReadFormat leaves blockAlign at 2 or 4, so this never divides by zero, and passing it makes
    // the size even for the halving below.
    if (data.size() % format.blockAlign != 0) {
        why = fmt::format("{} bytes of samples, not a whole number of {}-byte frames", data.size(), format.blockAlign);
        return nullptr;
    }
    std::vector<std::int16_t> samples(data.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(U16(data, 2 * i));
    return AudioClip::FromSamples(std::move(name), int(format.rate), format.channels, std::move(samples));
}

}  // namespace Platform
