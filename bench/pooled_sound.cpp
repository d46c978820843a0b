// A sound effect and a click on the sound manager's pool of players, from the first play on: each
// play should cost one pooled activation and one timer, and make no scene object while a free
// player is left in the pool (the pool is filled up front, so the first plays make none either).
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "support/save_store_root.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/super_object_pooler.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Velk::Tool::SoundManager;
using Velk::Tool::SoundManagerTracks;

struct SoundScene {
    Platform::Log::Capture quiet;
    TestSupport::SaveStoreRoot store;  // the volumes are read from a store of its own
    Platform::NullAudio audio;         // outlives the scene's sources
    Platform::Scene scene;
    SoundManager* sound = nullptr;

    SoundScene() {
        scene.SetAudio(&audio);
        Platform::GameObject* player = scene.CreateObject("SoundPlayer");
        player->AddComponent<Platform::AudioSource>();
        player->SetActive(false);
        Platform::GameObject* managers = scene.CreateObject("Managers");
        sound = managers->AddComponent<SoundManager>();
        sound->SingSoundPlay_SuperObjectPooler =
            Velk::Tool::SuperObjectPooler::GetSuperObjectPooler(player, *managers, "", 5);
        scene.Tick(1.f / 60);
    }
};

// A 0.1 s clip goes back to the pool 300 ms of game time after it starts; the frames that hand it
// back run outside the clock.
void PlayOnThePool(benchmark::State& state, SoundManagerTracks track) {
    SoundScene s;
    auto clip = std::make_shared<Platform::AudioClip>();
    clip->name = "Hit";
    clip->length = 0.1f;
    const int objectsBefore = s.scene.ObjectCount();
    long timers = 0, silent = 0;
    for (auto _ : state) {
        const int waiting = s.scene.tasks().Waiting();
        Platform::GameObject* playing = s.sound->PlaySound(track, clip, false, 1);
        state.PauseTiming();
        timers += s.scene.tasks().Waiting() - waiting;
        silent += playing ? 0 : 1;
        for (int frame = 0; frame < 4; ++frame) s.scene.Tick(0.1f);
        state.ResumeTiming();
    }
    if (silent > 0) state.SkipWithError("a play found no player");
    const double plays = double(state.iterations());
    state.counters["objects made/play"] = benchmark::Counter(double(s.scene.ObjectCount() - objectsBefore) / plays);
    state.counters["timers/play"] = benchmark::Counter(double(timers) / plays);
}

void BM_SoundEffectOnThePool(benchmark::State& state) { PlayOnThePool(state, SoundManagerTracks::Sfx); }
void BM_ClickOnThePool(benchmark::State& state) { PlayOnThePool(state, SoundManagerTracks::UI); }
BENCHMARK(BM_SoundEffectOnThePool)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickOnThePool)->Unit(benchmark::kMicrosecond);

}  // namespace
