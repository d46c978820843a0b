#pragma once
// Every sound of the game is played through this scene singleton, on a track.
#include "toolkit/super_singleton.hpp"

#include <memory>
#include <string_view>

namespace Platform {
class AudioClip;
}

namespace Velk::Tool {

enum class SoundManagerTracks { Sfx = 0, Background = 1, UI = 2, Master = 3, Other = 4 };

using AudioClipRef = std::shared_ptr<const Platform::AudioClip>;

/// For now it keeps what each track was asked to play; the pooled players, the audio sources
/// and the stored volumes come with the audio module.
class SoundManager : public SuperSingleton<SoundManager> {
public:
    static constexpr std::string_view kTypeName = "SoundManager";

    struct Request {
        SoundManagerTracks track = SoundManagerTracks::Sfx;
        AudioClipRef clip;
        bool isLoop = false;
        float volume = 1;
    };

    float SfxVolume = 1;
    float BackgroundVolume = 1;
    float UIVolume = 1;
    AudioClipRef BG_AudioClip;
    /// The one player of the Background track; made at its first use.
    Platform::Ref<Platform::GameObject> BackgroundSingSoundPlay_Object;

    /// What the Background track plays now: clip and volume factor of the latest request.
    AudioClipRef BackgroundClip;
    float BackgroundVolumeFactor = 1;
    /// The latest request of any track.
    Request LastRequest;

    void Awake() override;

    /// Plays `clip` on `track` at `volume` times the track's volume; the Background track always
    /// loops and replaces its clip. Returns the playing object (the Background player; none yet
    /// for pooled tracks).
    Platform::GameObject* PlaySound(SoundManagerTracks track, AudioClipRef clip, bool isLoop, float volume);
};

}  // namespace Velk::Tool
