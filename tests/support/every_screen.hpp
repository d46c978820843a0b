#pragma once
// Opens every screen type the program links, each from its template, in a scene of its own.
#include "platform/core/log.hpp"
#include "toolkit/ui_manager.hpp"

#include <gtest/gtest.h>

namespace TestSupport {

inline void ExpectEveryRegisteredScreenOpens() {
    using Velk::Tool::UIManager;
    ASSERT_FALSE(UIManager::RegisteredScreens().empty());
    for (const UIManager::ScreenType& type : UIManager::RegisteredScreens()) {
        SCOPED_TRACE(type.name);
        Platform::Log::Capture log;
        Platform::Scene scene;
        auto* ui = scene.CreateObject("Managers")->AddComponent<UIManager>();
        Velk::Tool::UIBase* screen = ui->OpenUI(type.key, nullptr, "UI");
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->IsOpen);
        ASSERT_NE(screen->UIObject(), nullptr);
        EXPECT_TRUE(screen->UIObject()->activeInHierarchy());
        EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
        EXPECT_EQ(log.Count(Platform::Log::Level::Warning, ""), 0);
        scene.Tick(1.f / 60);
    }
}

}  // namespace TestSupport
