/*
 * Turns a request for a sound into a configured AudioSource on a pooled object and decides when
 * that object becomes free again. PlaySound takes an inactive player, gives it the clip and volume
 * and activates it; a one-shot then gets a timer that deactivates it, which is what returns it to
 * the pool. The Background track instead holds on to one player between calls. Awake loads the
 * track volumes that PlaySound multiplies in, and the setters write them back to the save store.
 */
#include "toolkit/sound_manager.hpp"

#include "toolkit/super_poolable_object.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "toolkit/super_save_data.hpp"

#include <algorithm>
#include <cmath>

namespace Velk::Tool {

PLATFORM_COMPONENT(SoundManager, "SoundManager",
                   Field("SingSoundPlay_SuperObjectPooler", &SoundManager::SingSoundPlay_SuperObjectPooler),
                   Field("BG_AudioClip", &SoundManager::BG_AudioClip));

using Platform::AudioSource;
using Platform::GameObject;

namespace {
constexpr std::string_view kSfxKey = "SfxVolume";
constexpr std::string_view kBackgroundKey = "BackgroundVolume";
constexpr std::string_view kUIKey = "UIVolume";

float StoredVolume(std::string_view key) {
    const float v = SuperSaveData::Get<float>(key, 1);
    // A stored NaN is replaced by 1 here, so it does not reach the volume fields at start-up.
    return std::isnan(v) ? 1.f : v;
}

// NaN is tested first because std::clamp would let it through, its comparisons being false. A
// track volume of 0.8 with a call factor of 1.5 makes 1.2, which is cut to 1.
float Applied(float volume) { return std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f); }
}  // namespace

void SoundManager::Awake() {
    SuperSingleton<SoundManager>::Awake();
    SfxVolume = StoredVolume(kSfxKey);
    BackgroundVolume = StoredVolume(kBackgroundKey);
    UIVolume = StoredVolume(kUIKey);
    // Must come after the volume reads: PlaySound multiplies by BackgroundVolume, which would
    // otherwise still be its default of 1.
    if (BG_AudioClip) PlaySound(SoundManagerTracks::Background, BG_AudioClip, true, 1);
}

GameObject* SoundManager::TakePlayer() {
    SuperObjectPooler* pooler = SingSoundPlay_SuperObjectPooler.Get();
    if (!pooler) {
        Platform::Log::Warning("SoundManager: no SingSoundPlay_SuperObjectPooler is set; nothing plays");
        return nullptr;
    }
    return pooler->GetPooledObject();
}

GameObject* SoundManager::PlaySound(SoundManagerTracks track, AudioClipRef clip, bool isLoop, float volume) {
    if (!clip) {
        Platform::Log::Warning("SoundManager: a sound without a clip was asked for; no player is taken");
        return nullptr;
    }
    GameObject* player = TakePlayer();
    if (!player) return nullptr;
    AudioSource* source = player->GetComponent<AudioSource>();
    if (!source) {
        Platform::Log::Warning("SoundManager: the player {} has no AudioSource", player->name);
        return nullptr;
    }
    // Copied, not moved, because the Background branch below still needs the clip for the kept
    // player.
    source->clip = clip;
    source->loop = isLoop;

    if (track == SoundManagerTracks::Background) {
        // The player just taken stays inactive in the pool when the kept one exists.
        if (!BackgroundSingSoundPlay_Object.Get()) BackgroundSingSoundPlay_Object = player;
        GameObject* background = BackgroundSingSoundPlay_Object.Get();
        AudioSource* kept = background->GetComponent<AudioSource>();
        if (!kept) {
            Platform::Log::Warning("SoundManager: the background player {} has no AudioSource", background->name);
            return background;
        }
        kept->clip = std::move(clip);
        kept->volume = Applied(BackgroundVolume * volume);
        kept->loop = true;
        background->SetActive(true);
        kept->Play();
        return background;
    }

    if (track == SoundManagerTracks::Sfx) source->volume = Applied(SfxVolume * volume);
    else if (track == SoundManagerTracks::UI) source->volume = Applied(UIVolume * volume);
    // Activation is what marks the player as in use; up to here the pool still counts it as free.
    player->SetActive(true);
    source->Play();
    if (!isLoop) DelayDestoyObject(player, source->clip->length);
    return player;
}

void SoundManager::DelayDestoyObject(GameObject* a, float timeS) {
    // A negative, infinite or NaN length counts as 0, which leaves just the 200 ms margin.
    const double seconds = std::isfinite(timeS) ? std::max(double(timeS), 0.0) : 0.0;
    // For example, 1.2345 s gives floor(1234.5) + 200 = 1434 ms.
    const double ms = std::floor(seconds * 1000) + 200;
    SwitchOffAfter(scene(), a, ms).Forget();
}

void SoundManager::SetSfxVolume(float value) {
    SfxVolume = value;
    // The value is stored as given, since Applied clamps it when a sound starts. Effects already
    // playing keep the volume they started with.
    SuperSaveData::Set<float>(kSfxKey, value);
}

void SoundManager::SetUIVolume(float value) {
    UIVolume = value;
    SuperSaveData::Set<float>(kUIKey, value);
}

void SoundManager::SetBackgroundVolume(float value) {
    BackgroundVolume = value;
    if (!BackgroundSingSoundPlay_Object.Get()) BackgroundSingSoundPlay_Object = TakePlayer();
    if (GameObject* background = BackgroundSingSoundPlay_Object.Get())
        if (auto* source = background->GetComponent<AudioSource>()) source->SetVolume(Applied(BackgroundVolume));
    SuperSaveData::Set<float>(kBackgroundKey, value);
}

}  // namespace Velk::Tool
