// The shipped main scene names components of every layer, so it loads in a program that links them all.
#include "game/rank_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

constexpr float kDt = 1.f / 60;

TEST(MainScene, LoadsACameraAndDrawsItsBackdropAndTitle) {
    Scene scene;
    NullRenderer backend;
    RenderSystem system(scene, backend);
    ASSERT_TRUE(Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
    ASSERT_NE(Camera::Main(scene), nullptr);
    scene.Tick(kDt);
    int fills = 0;
    std::vector<std::string> texts;
    for (const auto& call : backend.Calls()) {
        if (call.kind == NullRenderer::CallKind::Fill) ++fills;
        if (call.kind == NullRenderer::CallKind::Text) texts.push_back(call.text);
    }
    EXPECT_GE(fills, 2);
    EXPECT_EQ(texts.size(), 2u);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "青羽荒原");
    // The title texts have the highest order of the scene: they are drawn last.
    EXPECT_EQ(backend.Calls().back().kind, NullRenderer::CallKind::Text);
    EXPECT_NE(scene.FindObjectOfType<Velk::Engine::RankManager>(), nullptr);
    Assets::UnloadAll();
}

}  // namespace
}  // namespace Platform
