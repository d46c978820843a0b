// The shipped main scene names components of every layer, so it loads in a program that links them all.
#include "game/rank_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace Platform {
namespace {

constexpr float kDt = 1.f / 60;

TEST(MainScene, LoadsACameraAndDrawsItsBackdropUnderTheLoginScreensTitle) {
    Scene scene;
    NullRenderer backend;
    RenderSystem system(scene, backend);
    ASSERT_TRUE(Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
    ASSERT_NE(Camera::Main(scene), nullptr);
    // The title is the login screen's and the main menu's, not the scene's: the shop and the
    // battle never show it.
    EXPECT_EQ(scene.Find("TitleFrame"), nullptr);
    scene.Tick(kDt);
    int fills = 0;
    std::vector<std::string> texts;
    for (const auto& call : backend.Calls()) {
        if (call.kind == NullRenderer::CallKind::Fill) ++fills;
        if (call.kind == NullRenderer::CallKind::Text) texts.push_back(call.text);
    }
    EXPECT_GE(fills, 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"青羽荒原", "Q U I L L M O O R", "登录", "以本机档案登录"}))
        << "the login screen; the clerk's line is hidden with the closed shop";
    // The login screen lies on "Login" above the world: the player's figure is drawn before it.
    const auto& calls = backend.Calls();
    const auto title =
        std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.text == "Q U I L L M O O R"; });
    const auto figure = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.kind == NullRenderer::CallKind::Fill && std::abs(c.color.r - 0x3A / 255.f) < 1e-3f &&
               std::abs(c.color.g - 0x6E / 255.f) < 1e-3f && std::abs(c.color.b - 0xA5 / 255.f) < 1e-3f;
    });
    ASSERT_NE(title, calls.end());
    ASSERT_NE(figure, calls.end()) << "the player's figure";
    EXPECT_LT(figure - calls.begin(), title - calls.begin());
    EXPECT_NE(scene.FindObjectOfType<Velk::Engine::RankManager>(), nullptr);
    Assets::UnloadAll();
}

}  // namespace
}  // namespace Platform
