/*
 * Opens screens and checks that they come up from their templates and can be dismissed. One test
 * hands the shipped main scene to a shared check that covers the registered screens. The other
 * builds a small scene by hand, with a camera, an event system and the UI and sound managers,
 * opens one screen in it and plays a scripted mouse click on its close button. The same template
 * function serves TestUI, GameOverUI and ThankUI, each in a fresh scene.
 */
#include "screens/game_over_ui.hpp"
#include "screens/test_ui.hpp"
#include "screens/thank_ui.hpp"

#include "platform/assets/assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/every_screen.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/super_object_pooler.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

constexpr float kDt = 1.f / 60;

TEST(Screens, EveryRegisteredScreenOpensFromItsShippedTemplate) {
    // Unloading on both sides keeps templates of earlier tests out of this one, and its own out of
    // later ones.
    Platform::Assets::UnloadAll();
    TestSupport::ExpectEveryRegisteredScreenOpens("Assets/Scenes/Main.scene.json");
    Platform::Assets::UnloadAll();
}

// A player's click on the close button, through the window's kind of input.
template <typename Screen>
void ExpectTheCloseButtonClicksAndCloses(const char* templateName, const char* message) {
    Platform::Log::Capture log;
    Platform::NullAudio audio;  // outlives the scene's sources
    Platform::Scene scene;
    scene.SetAudio(&audio);
    Platform::ScriptedInput script;
    Platform::Input input(scene, script);
    auto* camera = scene.CreateObject("Main Camera")->AddComponent<Platform::Camera>();
    camera->transform().SetLocalPosition({0, 0, -10});
    scene.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
    Platform::GameObject* managers = scene.CreateObject("Managers");
    auto* ui = managers->AddComponent<Velk::Tool::UIManager>();
    auto* sound = managers->AddComponent<Velk::Tool::SoundManager>();
    Platform::GameObject* player = scene.CreateObject("SoundPlayer");
    player->AddComponent<Platform::AudioSource>();
    // Switched off because it only serves as the pattern for the sound pool made from it below.
    player->SetActive(false);
    sound->SingSoundPlay_SuperObjectPooler =
        Velk::Tool::SuperObjectPooler::GetSuperObjectPooler(player, *managers, "", 1);
    ui->UI_AudioClip = Platform::AudioClip::Builtin("Click");

    Velk::Tool::UIBase* screen = ui->OpenUI<Screen>(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->UIObject()->name, templateName);
    Platform::GameObject* button = screen->GetObject("Close_Button");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<Velk::Tool::TouchButton>(), nullptr);
    const auto* text = screen->GetObject("Message")->GetComponent<Platform::UIText>();
    ASSERT_NE(text, nullptr);
    // Looks for a part of the text, so the message may have more words around the expected ones.
    EXPECT_NE(text->text.find(message), std::string::npos);

    // The label covers the button's centre: the press must reach the button through it.
    const Platform::Vec2 at = camera->WorldToScreenPoint(button->transform().Position());
    scene.Tick(kDt);  // the clock leaves zero
    script.Push({.touches = {}, .mousePosition = at, .mouseButtons = 0});
    script.Push({.touches = {}, .mousePosition = at, .mouseButtons = 1});
    script.Push({.touches = {}, .mousePosition = at, .mouseButtons = 0});
    // The three states are queued, but only two frames run before the checks: hover, then button
    // down. The click and the closing are thus expected on the press, not on the release.
    scene.Tick(kDt);
    scene.Tick(kDt);
    ASSERT_EQ(audio.Played().size(), 1u) << "the click";
    EXPECT_EQ(audio.Played()[0].clip, ui->UI_AudioClip->name);
    EXPECT_FALSE(screen->IsOpen) << "the handler ran";
    EXPECT_FALSE(screen->UIObject()->activeSelf());
    // The release arrives when the screen is already closed, and must not log an error.
    scene.Tick(kDt);
    EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
}

TEST(IdleScreens, ThePressedCloseButtonClicksAndClosesTheScreen) {
    {
        // A failed ASSERT leaves only the helper, so the remaining screens are still tried; the
        // trace tells which one failed.
        SCOPED_TRACE("TestUI");
        ExpectTheCloseButtonClicksAndCloses<TestUI>("TestUI.prefab", "中文");
    }
    {
        SCOPED_TRACE("GameOverUI");
        ExpectTheCloseButtonClicksAndCloses<GameOverUI>("GameOverUI.prefab", "再踏仙途");
    }
    {
        SCOPED_TRACE("ThankUI");
        ExpectTheCloseButtonClicksAndCloses<ThankUI>("ThankUI.prefab", "后会有期");
    }
}

}  // namespace
}  // namespace Velk::Engine
