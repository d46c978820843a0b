#pragma once
// A sound as 16-bit samples, loaded by address: "Builtin/Sound/Click", ".../Hit" and ".../Theme"
// are synthesised when first loaded; any other address names a WAV file under the asset folder
// ("Assets/Quillmoor/Res/Sound/Hit.wav", written by scripts/make_sounds).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Immutable once made; shared by every source that plays it.
class AudioClip {
public:
    std::string name;
    int frequency = 44100;
    /// Interleaved when there is more than one channel.
    int channels = 1;
    std::vector<std::int16_t> samples;
    /// Seconds. Made from the samples, or set by hand for a clip without them (tests).
    float length = 0;

    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                        std::vector<std::int16_t> samples);
    /// "Click" (a short tick), "Hit" (a blow landing) or "Theme" (a few bars that loop); none for
    /// another name.
    static std::shared_ptr<const AudioClip> Builtin(std::string_view name);
};

}  // namespace Platform
