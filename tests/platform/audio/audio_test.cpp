/*
 * Checks the built-in clips and how an AudioSource drives the scene's audio output. The output
 * here is a NullAudio, which keeps the voices now sounding apart from the record of what was ever
 * started, so a test can tell a replaced voice from one that never began. Control runs from the
 * source through the scene to that output.
 */
#include "platform/assets/assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio.hpp"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(Audio, BuiltinClipsAreSynthesisedByAddress) {
    auto click = Assets::Load<AudioClip>("Builtin/Sound/Click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(Assets::Load<AudioClip>("Builtin/Sound/Click"), click) << "one clip per address";
    EXPECT_FLOAT_EQ(click->length, 0.06f);
    // 2646 samples over 0.06 s make 44100 samples a second.
    EXPECT_EQ(click->samples.size(), 2646u);
    auto theme = Assets::Load<AudioClip>("Builtin/Sound/Theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_FLOAT_EQ(theme->length, 4.f);
    auto hit = Assets::Load<AudioClip>("Builtin/Sound/Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->length, 0.12f);
    // An unknown built-in name and a missing file both give null.
    EXPECT_EQ(Assets::Load<AudioClip>("Builtin/Sound/Nothing"), nullptr);
    EXPECT_EQ(Assets::Load<AudioClip>("Quillmoor/Res/Sound/none.wav"), nullptr);
}

TEST(Audio, TheNullOutputRecordsWhatSourcesPlayAndDeactivationStopsThem) {
    // Declared before the scene so that it is destroyed after it, since the scene is handed its
    // address.
    NullAudio audio;
    Scene scene;
    scene.SetAudio(&audio);
    GameObject* object = scene.CreateObject("Player");
    auto* source = object->AddComponent<AudioSource>();
    source->Play();
    EXPECT_TRUE(audio.Played().empty()) << "nothing without a clip";

    source->clip = AudioClip::Builtin("Click");
    source->volume = 1.5f;
    source->Play();
    ASSERT_NE(audio.VoiceOf(*source), nullptr);
    EXPECT_EQ(audio.VoiceOf(*source)->clip, "Click");
    EXPECT_FLOAT_EQ(audio.VoiceOf(*source)->length, 0.06f);
    EXPECT_EQ(audio.VoiceOf(*source)->volume, 1) << "clamped where it reaches the output";
    source->SetVolume(0.25f);
    EXPECT_EQ(audio.VoiceOf(*source)->volume, 0.25f);
    source->Play();
    EXPECT_EQ(audio.Playing().size(), 1u) << "a restart replaces the voice";
    // The two plays with a clip count; the first one, without a clip, left no entry.
    EXPECT_EQ(audio.Played().size(), 2u);

    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio.Playing().empty());
    object->SetActive(true);
    EXPECT_TRUE(audio.Playing().empty()) << "activation does not start it";

    source->Play();
    // The check waits for a Tick, so it does not require Destroy to silence the voice at once.
    scene.Destroy(object);
    scene.Tick(0.1f);
    EXPECT_TRUE(audio.Playing().empty());
}

}  // namespace
}  // namespace Platform
