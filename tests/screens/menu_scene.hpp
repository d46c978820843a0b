#pragma once
// The shipped main scene as the game starts it, with a scripted pointer and the fake cloud: the
// login screen up, the main menu one login button away.
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/cloud/fake_cloud_service.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "screens/login_ui.hpp"
#include "screens/main_ui.hpp"
#include "support/save_store_root.hpp"
#include "toolkit/ui_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace Velk::Engine::Testing {

class MenuScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60;

    void SetUp() override {
        Platform::Assets::UnloadAll();
        scene.SetAudio(&audio);
        input = std::make_unique<Platform::Input>(scene, pointer);
        ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
        platform = TapTapLoginManager::Instance();
        platform->UseCloud(cloud);
        scene.Tick(kDt);  // the game's start: the login screen
        ui = Velk::Tool::UIManager::Instance();
        battle = BattleManager::Instance();
        game = GameManager::Instance();
        ASSERT_TRUE(ui->IsOpen<LoginUI>());
    }
    void TearDown() override {
        input.reset();
        Platform::Assets::UnloadAll();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
    /// A player's click on `object`: the pointer over it, down, up, one frame each; the button
    /// acts in the second frame.
    void Press(const Platform::GameObject& object) {
        const Platform::Vec2 at = Platform::Camera::Main(scene)->WorldToScreenPoint(object.transform().Position());
        for (unsigned buttons : {0u, 1u, 0u}) {
            pointer.Push({.touches = {}, .mousePosition = at, .mouseButtons = buttons});
            Tick();
        }
    }
    template <typename T>
    T* Screen() const {
        for (const auto& [path, screen] : ui->uiDictionary())
            if (auto* s = dynamic_cast<T*>(screen.get())) return s;
        return nullptr;
    }
    /// The login button pressed; returns in the frame the main menu opened.
    MainUI* SignIn() {
        Platform::GameObject* button = ui->GetScreenObject<LoginUI>("Login_TouchButton");
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        const Platform::Vec2 at = Platform::Camera::Main(scene)->WorldToScreenPoint(button->transform().Position());
        for (unsigned buttons : {0u, 1u, 0u}) {
            pointer.Push({.touches = {}, .mousePosition = at, .mouseButtons = buttons});
            Tick();
            if (ui->IsOpen<MainUI>()) return Screen<MainUI>();
        }
        for (int i = 0; i < 10 && !ui->IsOpen<MainUI>(); ++i) Tick();
        EXPECT_TRUE(ui->IsOpen<MainUI>());
        return Screen<MainUI>();
    }
    /// Signed in, and the main menu's entry run to its end.
    MainUI* AtTheMenu() {
        MainUI* menu = SignIn();
        Tick(90);
        return menu;
    }
    Platform::GameObject* MenuObject(std::string_view name) const { return ui->GetScreenObject<MainUI>(name); }

    Platform::Log::Capture log;
    TestSupport::SaveStoreRoot store;
    Platform::NullAudio audio;  // outlives the scene's sources
    Platform::Scene scene;
    Platform::ScriptedInput pointer;
    std::unique_ptr<Platform::Input> input;  // before the event system wakes
    std::shared_ptr<Platform::Cloud::FakeCloudService> cloud = std::make_shared<Platform::Cloud::FakeCloudService>();
    TapTapLoginManager* platform = nullptr;
    Velk::Tool::UIManager* ui = nullptr;
    BattleManager* battle = nullptr;
    GameManager* game = nullptr;
};

}  // namespace Velk::Engine::Testing
