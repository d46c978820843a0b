#include "toolkit/sound_manager.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Tool {

PLATFORM_COMPONENT(SoundManager, "SoundManager");

void SoundManager::Awake() {
    SuperSingleton<SoundManager>::Awake();
    if (BG_AudioClip) PlaySound(SoundManagerTracks::Background, BG_AudioClip, true, 1);
}

Platform::GameObject* SoundManager::PlaySound(SoundManagerTracks track, AudioClipRef clip, bool isLoop, float volume) {
    LastRequest = {track, clip, isLoop, volume};
    if (track != SoundManagerTracks::Background) return nullptr;
    if (!BackgroundSingSoundPlay_Object.Get()) {
        BackgroundSingSoundPlay_Object = scene().CreateObject("BackgroundSingSoundPlay", &gameObject());
    }
    BackgroundClip = std::move(clip);
    BackgroundVolumeFactor = volume;
    Platform::GameObject* player = BackgroundSingSoundPlay_Object.Get();
    player->SetActive(true);
    return player;
}

}  // namespace Velk::Tool
