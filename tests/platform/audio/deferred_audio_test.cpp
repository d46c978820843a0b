#include "platform/audio/deferred_audio.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "support/env_guard.hpp"

#include <gtest/gtest.h>

namespace Platform {
namespace {

// Sources play through the output at once, whether the device has answered or not; a looping
// voice keeps sounding once the opening has ended, on the device when one opened.
TEST(DeferredAudio, SourcesPlayWhileTheDeviceOpensAndTheMusicCarriesOver) {
    struct Driver {
        const char* name;
        bool device;
    };
    for (const Driver& d : {Driver{"dummy", true}, Driver{"quillmoor-none", false}}) {
        TestSupport::EnvGuard env;
        env.Set("SDL_AUDIODRIVER", d.name);
        Log::Capture log;
        {
            DeferredAudio audio;
            Scene scene;
            scene.SetAudio(&audio);
            auto* music = scene.CreateObject("Music")->AddComponent<AudioSource>();
            music->clip = AudioClip::Builtin("Theme");
            music->loop = true;
            music->Play();
            EXPECT_TRUE(audio.IsPlaying(*music)) << d.name;

            ASSERT_TRUE(audio.Settled(true));
            EXPECT_EQ(audio.HasDevice(), d.device) << d.name;
            EXPECT_TRUE(audio.IsPlaying(*music)) << d.name << ": the music goes on";
            music->Stop();
            EXPECT_FALSE(audio.IsPlaying(*music)) << d.name;
            music->Play();
            EXPECT_TRUE(audio.IsPlaying(*music)) << d.name;
        }
        EXPECT_EQ(log.Contains(Log::Level::Warning, "no audio device"), !d.device) << d.name;
    }
}

}  // namespace
}  // namespace Platform
