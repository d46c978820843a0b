#include "platform/audio/deferred_audio.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"

#include <SDL.h>

#include <chrono>

namespace Platform {

DeferredAudio::DeferredAudio()
    : opening_(std::async(std::launch::async, [] {
          Opened opened;
          opened.device = SdlAudio::Open(opened.error);
          // SDL keeps per-thread state (its error text) that only its own threads free on exit.
          SDL_TLSCleanup();
          return opened;
      })) {}

DeferredAudio::~DeferredAudio() {
    if (opening_.valid()) opening_.wait();
}

bool DeferredAudio::Settled(bool wait) const {
    if (settled_) return true;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Opened opened = opening_.get();
    settled_ = true;
    device_ = std::move(opened.device);
    if (!device_) {
        Log::Warning("no audio device ({}); the game plays without sound", opened.error);
        return true;
    }
    // What plays on for a while is worth hearing from now on; a short sound is over anyway.
    for (const NullAudio::Voice& voice : silent_.Playing())
        if (voice.loop && voice.source) device_->Play(*voice.source, voice.volume);
    return true;
}

AudioOutput& DeferredAudio::Output() const {
    if (Settled() && device_) return *device_;
    return silent_;
}

void DeferredAudio::Play(const AudioSource& source, float volume) { Output().Play(source, volume); }
void DeferredAudio::Stop(const AudioSource& source) { Output().Stop(source); }
void DeferredAudio::SetVolume(const AudioSource& source, float volume) { Output().SetVolume(source, volume); }
bool DeferredAudio::IsPlaying(const AudioSource& source) const { return Output().IsPlaying(source); }

}  // namespace Platform
