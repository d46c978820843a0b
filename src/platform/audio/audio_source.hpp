#pragma once
// A component that plays one clip at a time through its scene's audio output.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/scene.hpp"

#include <memory>

namespace Platform {

/// Deactivating its object (or destroying it) stops it; activating does not start it.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    /// 0..1 (clamped when it reaches the output). Change it while playing with SetVolume.
    float volume = 1;
    bool loop = false;

    /// From the beginning, also when it is playing already. Nothing without a clip.
    void Play();
    void Stop();
    void SetVolume(float value);
    /// Asked to play and not stopped since; with an output, also not yet at the clip's end.
    bool isPlaying() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    bool playing_ = false;
};

}  // namespace Platform
