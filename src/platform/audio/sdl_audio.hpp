#pragma once
// The audio output on the sound device, through SDL_mixer.
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_output.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Platform {

/// One per process. Clips are converted to the device's format once, at their first play, and
/// kept while the output lives. It must outlive the scenes whose sources play through it.
class SdlAudio : public AudioOutput {
public:
    /// Nothing (and why, in `error`) when there is no sound device.
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(const AudioSource& source, float volume) override;
    void Stop(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;
    bool IsPlaying(const AudioSource& source) const override;

private:
    SdlAudio() = default;
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(const AudioSource& source) const;

    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, Converted> chunks_;
    /// Which source each mixer channel last started.
    std::vector<const AudioSource*> channels_;
};

}  // namespace Platform
