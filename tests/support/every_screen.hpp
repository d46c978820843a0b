#pragma once
// Opens every screen type the program links, each from its template, in a scene of its own.
#include "battle/items/show_item_desc_ui_data.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "toolkit/ui_manager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace TestSupport {

/// With `sceneFile`, each screen opens in that scene after its first frame (the game's start) and
/// the login, among the managers it works with; else in a scene of only a camera and a UIManager.
inline void ExpectEveryRegisteredScreenOpens(const std::string& sceneFile = {}) {
    using Velk::Tool::UIManager;
    ASSERT_FALSE(UIManager::RegisteredScreens().empty());
    for (const UIManager::ScreenType& type : UIManager::RegisteredScreens()) {
        SCOPED_TRACE(type.name);
        Platform::Scene scene;
        UIManager* ui = nullptr;
        if (sceneFile.empty()) {
            scene.CreateObject("Main Camera")->AddComponent<Platform::Camera>();
            ui = scene.CreateObject("Managers")->AddComponent<UIManager>();
        } else {
            ASSERT_TRUE(Platform::Assets::LoadScene(scene, sceneFile));
            scene.Tick(1.f / 60);
            ui = scene.FindObjectOfType<UIManager>();
            ASSERT_NE(ui, nullptr);
            // Signed in: the leaderboard's statistic needs a user.
            auto* platform = Velk::Engine::TapTapLoginManager::Instance();
            platform->LoginAsync().Forget();
            // The local store answers from its worker thread: short real pauses between frames.
            for (int i = 0; i < 20000 && !platform->tdsUser; ++i) {
                scene.Tick(1.f / 60);
                if (!platform->tdsUser) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_TRUE(platform->tdsUser);
        }
        const int orderBefore = ui->currentSortOrder;
        Platform::Log::Capture log;
        // The tooltip takes its item's data (here with no item in it); the other screens none.
        std::shared_ptr<Velk::Tool::UIData> data;
        if (type.name == "ShowItemDescUI") data = std::make_shared<Velk::Engine::ShowItemDescUIData>();
        Velk::Tool::UIBase* screen = ui->OpenUI(type.key, std::move(data), "UI");
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->IsOpen);
        ASSERT_NE(screen->UIObject(), nullptr);
        EXPECT_TRUE(screen->UIObject()->activeInHierarchy());
        const auto* canvas = screen->UIObject()->GetComponent<Platform::Canvas>();
        ASSERT_NE(canvas, nullptr) << "the template's root carries the canvas";
        EXPECT_EQ(canvas->sortingLayerName, "UI");
        EXPECT_EQ(canvas->sortingOrder, orderBefore + 1);
        EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
        EXPECT_EQ(log.Count(Platform::Log::Level::Warning, ""), 0);
        scene.Tick(1.f / 60);
    }
}

}  // namespace TestSupport
