/*
 * Keeps a playing flag for the source and forwards requests to the scene's audio output when there
 * is one. Without an output the flag alone answers isPlaying.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/audio/audio_output.hpp"

#include <algorithm>
#include <cmath>

namespace Platform {

PLATFORM_COMPONENT(AudioSource, "AudioSource", Field("clip", &AudioSource::clip), Field("volume", &AudioSource::volume),
                   Field("loop", &AudioSource::loop));

namespace {
// NaN compares false with both bounds, so clamping would pass it on; it becomes silence instead.
float Audible(float volume) { return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f); }
}  // namespace

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    if (AudioOutput* out = scene().audio()) out->Play(*this, Audible(volume));
}

void AudioSource::Stop() {
    // Disabling and then destroying both call this; the second call does nothing.
    if (!playing_) return;
    playing_ = false;
    if (AudioOutput* out = scene().audio()) out->Stop(*this);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (!playing_) return;
    if (AudioOutput* out = scene().audio()) out->SetVolume(*this, Audible(volume));
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    const AudioOutput* out = scene().audio();
    return !out || out->IsPlaying(*this);
}

}  // namespace Platform
