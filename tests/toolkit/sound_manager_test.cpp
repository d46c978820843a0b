/*
 * Drives SoundManager through scene frames and reads the result back from NullAudio's voices and
 * the players' active flags. The fixture wires a manager to a pool of two copies of one template,
 * so a test plays a clip, ticks the scene and sees which player is released and when. Volumes pass
 * through the save store, where a second manager made in the same test finds what the first one
 * stored. The pool hands out its first free copy, which makes the reuse of a given player
 * predictable.
 */
#include "toolkit/sound_manager.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "support/save_store_root.hpp"
#include "toolkit/super_save_data.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Velk::Tool {
namespace {

using Platform::AudioSource;
using Platform::GameObject;
using Platform::Log::Level;

AudioClipRef Clip(const char* name, float seconds) {
    auto clip = std::make_shared<Platform::AudioClip>();
    clip->name = name;
    clip->length = seconds;
    return clip;
}

class SoundManagerTest : public ::testing::Test {
protected:
    Platform::Log::Capture log;
    TestSupport::SaveStoreRoot store;
    // Declared before the scene, which is given its address: members are destroyed in reverse
    // order, so the scene goes first.
    Platform::NullAudio audio;
    Platform::Scene scene;
    GameObject* player = scene.CreateObject("SoundPlayer");

    SoundManagerTest() {
        scene.SetAudio(&audio);
        player->AddComponent<AudioSource>()->volume = 0.7f;
        player->SetActive(false);
    }

    /// A manager as the scene makes it: fields set before it wakes.
    SoundManager* Make(AudioClipRef background = nullptr) {
        GameObject* managers = scene.CreateObject("SoundManager");
        // An inactive object holds back the component's waking until SetActive(true) below, so the
        // pooler and the background clip are in place when the manager starts the theme.
        managers->SetActive(false);
        auto* sound = managers->AddComponent<SoundManager>();
        sound->SingSoundPlay_SuperObjectPooler = SuperObjectPooler::GetSuperObjectPooler(player, *managers, "", 2);
        sound->BG_AudioClip = std::move(background);
        managers->SetActive(true);
        return sound;
    }
    static AudioSource& SourceOf(GameObject* object) { return *object->GetComponent<AudioSource>(); }
    /// Frames of 62.5 ms until `object` is switched off; -1 within 200 frames.
    int FramesUntilOff(GameObject* object) {
        // The tick comes before the check, so the result includes the frame that switched the
        // object off, and an object that is already off gives 1. At time scale 1, 200 frames cover
        // 12.5 s.
        for (int frame = 1; frame <= 200; ++frame) {
            scene.Tick(0.0625f);
            if (!object->activeSelf()) return frame;
        }
        return -1;
    }
};

TEST_F(SoundManagerTest, VolumesComeFromTheStoreAndTheirSettersStoreThem) {
    SoundManager* sound = Make();
    EXPECT_EQ(sound->SfxVolume, 1);
    EXPECT_EQ(sound->BackgroundVolume, 1);
    EXPECT_EQ(sound->UIVolume, 1);
    sound->SetSfxVolume(0.5f);
    sound->SetUIVolume(0.25f);
    sound->SetBackgroundVolume(0.8f);
    store.Restart();
    SoundManager* again = Make();
    EXPECT_EQ(again->SfxVolume, 0.5f);
    EXPECT_EQ(again->UIVolume, 0.25f);
    EXPECT_EQ(again->BackgroundVolume, 0.8f);

    SuperSaveData::Set<float>("SfxVolume", std::numeric_limits<float>::quiet_NaN());
    SuperSaveData::Set<int>("UIVolume", 3);
    EXPECT_EQ(Make()->SfxVolume, 1) << "not a number reads as 1";
    EXPECT_EQ(Make()->UIVolume, 1) << "another type reads as the default";
}

TEST_F(SoundManagerTest, APlayerGoesBackToThePoolItsClipsLengthPlus200MillisecondsLater) {
    SoundManager* sound = Make();
    // 0.5 s: 700 ms, inside the 12th frame; 0.8355 s: 1035 ms, inside the 17th.
    for (const auto& [seconds, frames] : {std::pair{0.5f, 12}, std::pair{0.8355f, 17}}) {
        SCOPED_TRACE(seconds);
        GameObject* a = sound->PlaySound(SoundManagerTracks::Sfx, Clip("Hit", seconds), false, 1);
        // No frame passes between the two plays, so the first player is still active and the pool
        // must give its second copy. Both timers then run over the same frames, which is why b is
        // checked below without ticks of its own.
        GameObject* b = sound->PlaySound(SoundManagerTracks::Sfx, Clip("Hit", seconds), false, 1);
        ASSERT_NE(a, nullptr);
        EXPECT_NE(a, b) << "two quick plays, two players";
        EXPECT_TRUE(SourceOf(a).isPlaying());
        EXPECT_EQ(FramesUntilOff(a), frames);
        EXPECT_FALSE(b->activeSelf());
        EXPECT_TRUE(audio.Playing().empty()) << "switching off stops the sound";
        EXPECT_EQ(sound->PlaySound(SoundManagerTracks::Sfx, Clip("Hit", seconds), false, 1), a) << "handed out again";
        EXPECT_EQ(FramesUntilOff(a), frames) << "its own timer again";
    }

    // At time scale 0 nothing goes back.
    scene.clock().SetTimeScale(0);
    // With time running, a 0.1 s clip would need 300 ms and be off in the 5th frame, so its
    // release has to follow scaled time.
    GameObject* frozen = sound->PlaySound(SoundManagerTracks::UI, Clip("Click", 0.1f), false, 1);
    EXPECT_EQ(FramesUntilOff(frozen), -1);
}

TEST_F(SoundManagerTest, TracksSetTheVolumeTheirWay) {
    SoundManager* sound = Make();
    sound->SfxVolume = 0.6f;
    sound->UIVolume = 2;
    // Sfx multiplies the track volume by the call's factor: 0.6 * 0.5 = 0.3. UI gives 2 * 1, which
    // is cut to 1, and Master leaves the source's volume alone. All three play at once, so the
    // pool of two has to grow for the third.
    GameObject* sfx = sound->PlaySound(SoundManagerTracks::Sfx, Clip("Hit", 0.1f), false, 0.5f);
    EXPECT_FLOAT_EQ(audio.VoiceOf(SourceOf(sfx))->volume, 0.3f);
    GameObject* ui = sound->PlaySound(SoundManagerTracks::UI, Clip("Click", 0.1f), false, 1);
    EXPECT_EQ(audio.VoiceOf(SourceOf(ui))->volume, 1) << "clamped to 1";
    GameObject* master = sound->PlaySound(SoundManagerTracks::Master, Clip("Gong", 0.1f), false, 1);
    EXPECT_FLOAT_EQ(audio.VoiceOf(SourceOf(master))->volume, 0.7f) << "the template's own volume";

    // Once the Sfx player is back in the pool, a Master play on it keeps 0.3.
    scene.Tick(0.0625f);
    // With the tick above this makes 7 frames, 437.5 ms, past the 300 ms a 0.1 s clip holds its
    // player. All three players are free again, and the first copy, the one Sfx used, is handed
    // out next.
    for (int i = 0; i < 6; ++i) scene.Tick(0.0625f);
    ASSERT_FALSE(sfx->activeSelf());
    GameObject* reused = sound->PlaySound(SoundManagerTracks::Master, Clip("Gong", 0.1f), false, 1);
    ASSERT_EQ(reused, sfx);
    EXPECT_FLOAT_EQ(audio.VoiceOf(SourceOf(reused))->volume, 0.3f);

    GameObject* looping = sound->PlaySound(SoundManagerTracks::Sfx, Clip("Rain", 0.1f), true, 1);
    EXPECT_EQ(FramesUntilOff(looping), -1) << "a looping clip keeps its player";
}

TEST_F(SoundManagerTest, TheBackgroundTrackKeepsOnePlayerThatAlwaysLoopsAndRestarts) {
    SoundManager* sound = Make(Clip("Theme", 4));
    GameObject* background = sound->BackgroundSingSoundPlay_Object.Get();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(audio.VoiceOf(SourceOf(background))->clip, "Theme");
    EXPECT_TRUE(audio.VoiceOf(SourceOf(background))->loop);

    sound->BackgroundVolume = 0.8f;
    GameObject* again = sound->PlaySound(SoundManagerTracks::Background, Clip("Battle", 3), false, 0.5f);
    EXPECT_EQ(again, background);
    const auto* voice = audio.VoiceOf(SourceOf(background));
    EXPECT_EQ(voice->clip, "Battle");
    EXPECT_TRUE(voice->loop) << "whatever isLoop says";
    EXPECT_FLOAT_EQ(voice->volume, 0.4f);
    sound->PlaySound(SoundManagerTracks::Background, Clip("Battle", 3), true, 1);
    // The three plays are Theme on waking and Battle twice; one voice remains because they share a
    // player.
    EXPECT_EQ(audio.Played().size(), 3u) << "restarts on every call, the same clip too";
    EXPECT_EQ(audio.Playing().size(), 1u);
    EXPECT_EQ(FramesUntilOff(background), -1) << "never released";

    // The player taken for a later Background play stays free in the pool.
    GameObject* free = sound->SingSoundPlay_SuperObjectPooler->GetPooledObject();
    EXPECT_NE(free, background);
    EXPECT_FALSE(free->activeSelf());

    // The setter reaches the voice that is already playing: its volume goes from 0.8 to 0.5
    // without another PlaySound call.
    sound->SetBackgroundVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.VoiceOf(SourceOf(background))->volume, 0.5f) << "without the call's factor";
}

TEST_F(SoundManagerTest, MissingSceneFieldsOrClipsPlayNothingWithAWarning) {
    SoundManager* sound = Make();
    EXPECT_EQ(sound->PlaySound(SoundManagerTracks::UI, nullptr, false, 1), nullptr);
    EXPECT_TRUE(log.Contains(Level::Warning, "without a clip"));
    // GetPooledObject returns the first free copy without activating it, so getting copy 0 shows
    // that the refused call left it unused.
    EXPECT_EQ(sound->SingSoundPlay_SuperObjectPooler->GetPooledObject()->name, "SoundPlayer-0")
        << "no player was taken";

    GameObject* bare = scene.CreateObject("Bare");
    auto* unwired = bare->AddComponent<SoundManager>();
    EXPECT_EQ(unwired->PlaySound(SoundManagerTracks::Sfx, Clip("Hit", 1), false, 1), nullptr);
    unwired->SetBackgroundVolume(0.3f);
    EXPECT_EQ(log.Count(Level::Warning, "no SingSoundPlay_SuperObjectPooler"), 2);
    EXPECT_EQ(SuperSaveData::Get<float>("BackgroundVolume", 1), 0.3f) << "the value is still stored";
    EXPECT_TRUE(audio.Playing().empty());
}

}  // namespace
}  // namespace Velk::Tool
