#pragma once
// Every sound of the game is played through this scene singleton, on a track.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/tasks.hpp"
#include "toolkit/super_object_pooler.hpp"
#include "toolkit/super_singleton.hpp"

#include <memory>
#include <string_view>

namespace Velk::Tool {

enum class SoundManagerTracks { Sfx = 0, Background = 1, UI = 2, Master = 3, Other = 4 };

using AudioClipRef = std::shared_ptr<const Platform::AudioClip>;

/// Sound effects and clicks play on pooled players (objects with an AudioSource), each handed
/// back to the pool shortly after its clip ends; the Background track keeps one player for the
/// life of the scene. The three track volumes come from the save store at creation and are
/// stored by their setters; they are clamped to 0..1 where they reach a source.
class SoundManager : public SuperSingleton<SoundManager> {
public:
    static constexpr std::string_view kTypeName = "SoundManager";

    Platform::Ref<SuperObjectPooler> SingSoundPlay_SuperObjectPooler;  // scene
    /// The one player of the Background track; taken from the pool at its first use.
    Platform::Ref<Platform::GameObject> BackgroundSingSoundPlay_Object;
    AudioClipRef BG_AudioClip;  // scene

    float SfxVolume = 1;
    float BackgroundVolume = 1;
    float UIVolume = 1;

    /// Reads the volumes and starts BG_AudioClip looping on the Background track.
    void Awake() override;

    /// Plays `clip` on `track` at `volume` times the track's volume and returns the playing object.
    /// The Background track always loops, replaces its clip and restarts it. A pooled player that
    /// does not loop goes back to the pool floor(length x 1000) + 200 ms of scaled time after the
    /// start. None (with a warning) without a clip or a pool.
    Platform::GameObject* PlaySound(SoundManagerTracks track, AudioClipRef clip, bool isLoop = false, float volume = 1);
    void SetSfxVolume(float value);
    /// Also applied at once to the Background player (without the latest call's factor).
    void SetBackgroundVolume(float value);
    void SetUIVolume(float value);
    /// Switches `a` off floor(timeS x 1000) + 200 ms of scaled game time from now, if it still exists.
    void DelayDestoyObject(Platform::GameObject* a, float timeS);

private:
    /// A player from the pool, inactive; none (with a warning) without a pool or when it gives none.
    Platform::GameObject* TakePlayer();
};

}  // namespace Velk::Tool
