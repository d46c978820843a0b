#pragma once
// Where audio sources play: a backend attached to a scene (Scene::SetAudio).
namespace Platform {

class AudioSource;

/// Voices are keyed by their source; a source plays one clip at a time.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Starts the source's clip from its beginning at `volume` (0..1), replacing what the source
    /// played before.
    virtual void Play(const AudioSource& source, float volume) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void SetVolume(const AudioSource& source, float volume) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
};

}  // namespace Platform
