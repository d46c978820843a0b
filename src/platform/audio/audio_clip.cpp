#include "platform/audio/audio_clip.hpp"

#include "platform/assets/assets.hpp"
#include "platform/audio/wav_file.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

namespace Platform {

namespace {
constexpr int kRate = 44100;
constexpr std::string_view kBuiltinPrefix = "Builtin/Sound/";

void AddTone(std::vector<std::int16_t>& out, double start, double seconds, double hz, double gain, double decay) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    if (out.size() < first + count) out.resize(first + count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        // A soft attack and an exponential tail, so notes do not click at their edges.
        const double envelope = std::min(1.0, t / 0.005) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / 0.01);
        const double wave = std::sin(2 * std::numbers::pi * hz * t) + 0.3 * std::sin(4 * std::numbers::pi * hz * t);
        const double mixed = out[first + i] + wave * envelope * gain * 32767;
        out[first + i] = static_cast<std::int16_t>(std::clamp(mixed, -32767.0, 32767.0));
    }
}

std::vector<std::int16_t> Click() {
    std::vector<std::int16_t> out;
    AddTone(out, 0, 0.06, 1320, 0.5, 60);
    return out;
}

// A dull knock with a short bright edge: a blow landing.
std::vector<std::int16_t> Hit() {
    std::vector<std::int16_t> out;
    AddTone(out, 0, 0.12, 150, 0.6, 30);
    AddTone(out, 0, 0.04, 700, 0.2, 80);
    return out;
}

// A pentatonic phrase over a drone; it ends where it starts, so it loops cleanly.
std::vector<std::int16_t> Theme() {
    std::vector<std::int16_t> out;
    const double notes[] = {392.0, 440.0, 523.25, 587.33, 523.25, 440.0, 392.0, 329.63};
    const double beat = 0.5;
    for (int i = 0; i < 8; ++i) AddTone(out, i * beat, beat, notes[i], 0.25, 3);
    AddTone(out, 0, 8 * beat, 196.0, 0.12, 0.2);
    return out;
}

// "Builtin/Sound/Click" names a synthesised clip; any other address a WAV file under the asset
// folder. A file that is there but cannot be read says why, with its address.
std::shared_ptr<const AudioClip> LoadClip(std::string_view address) {
    if (address.starts_with(kBuiltinPrefix)) return AudioClip::Builtin(address.substr(kBuiltinPrefix.size()));
    const auto path = Files::AssetPath(address);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return nullptr;
    std::string why;
    const auto bytes = Files::ReadAll(*path, &why);
    if (!bytes) {
        Log::Error("AudioClip {}: cannot be read: {}", address, why);
        return nullptr;
    }
    auto clip = ReadWav(path->stem().string(), *bytes, why);
    if (!clip) Log::Error("AudioClip {}: not a clip: {}", address, why);
    return clip;
}

[[maybe_unused]] const bool kLoaderRegistered = [] {
    Assets::RegisterLoader<AudioClip>("AudioClip", LoadClip);
    return true;
}();
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                        std::vector<std::int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = std::max(frequency, 1);
    clip->channels = std::max(channels, 1);
    clip->samples = std::move(samples);
    clip->length = float(double(clip->samples.size()) / clip->channels / clip->frequency);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Builtin(std::string_view name) {
    if (name == "Click") return FromSamples("Click", kRate, 1, Click());
    if (name == "Theme") return FromSamples("Theme", kRate, 1, Theme());
    if (name == "Hit") return FromSamples("Hit", kRate, 1, Hit());
    return nullptr;
}

}  // namespace Platform
