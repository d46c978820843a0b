#pragma once
// The sound device, opened on a thread of its own so that start-up never waits for it.
#include "platform/audio/null_audio.hpp"
#include "platform/audio/sdl_audio.hpp"

#include <future>
#include <memory>
#include <string>

namespace Platform {

/// Until the device has answered, and for good when there is none, it plays as NullAudio does:
/// sources keep their state and nothing is heard. When the device opens, the looping voices
/// sounding then (the music) start again on it; short sounds started before are not heard.
/// One per process, like SdlAudio; it must outlive the scenes whose sources play through it.
class DeferredAudio : public AudioOutput {
public:
    DeferredAudio();
    /// Waits for the opening to end, then closes the device.
    ~DeferredAudio() override;
    DeferredAudio(const DeferredAudio&) = delete;
    DeferredAudio& operator=(const DeferredAudio&) = delete;

    void Play(const AudioSource& source, float volume) override;
    void Stop(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;
    bool IsPlaying(const AudioSource& source) const override;

    /// True once the opening has ended, with a device or without; `wait` blocks until then.
    bool Settled(bool wait = false) const;
    /// Whether a device is open now.
    bool HasDevice() const { return Settled() && device_ != nullptr; }

private:
    AudioOutput& Output() const;

    struct Opened {
        std::unique_ptr<SdlAudio> device;
        std::string error;
    };
    mutable std::future<Opened> opening_;
    mutable std::unique_ptr<SdlAudio> device_;
    mutable NullAudio silent_;
    mutable bool settled_ = false;
};

}  // namespace Platform
