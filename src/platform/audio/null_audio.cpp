/*
 * Keeps two lists of voices: a record of requests and those sounding now. Play drops the source's
 * old voice first, so a source has at most one in the second list.
 */
#include "platform/audio/null_audio.hpp"

#include "platform/audio/audio_source.hpp"

#include <algorithm>

namespace Platform {

void NullAudio::Play(const AudioSource& source, float volume) {
    Stop(source);
    // A snapshot: later changes to the source's clip or loop flag do not reach it.
    Voice voice{&source, source.clip ? source.clip->name : std::string(), source.clip ? source.clip->length : 0.f,
                volume, source.loop};
    played_.push_back(voice);
    playing_.push_back(voice);
}

void NullAudio::Stop(const AudioSource& source) {
    std::erase_if(playing_, [&](const Voice& v) { return v.source == &source; });
}

void NullAudio::SetVolume(const AudioSource& source, float volume) {
    for (Voice& v : playing_)
        if (v.source == &source) v.volume = volume;
}

bool NullAudio::IsPlaying(const AudioSource& source) const { return VoiceOf(source) != nullptr; }

const NullAudio::Voice* NullAudio::VoiceOf(const AudioSource& source) const {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Voice& v) { return v.source == &source; });
    // Points into playing_, so a later Play or Stop can invalidate it.
    return it == playing_.end() ? nullptr : &*it;
}

}  // namespace Platform
