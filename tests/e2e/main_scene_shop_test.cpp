// The main scene as the app loads it: its backdrop and title, and the shop it carries, closed
// until the shop screen opens it.
#include "config/table_texts.hpp"
#include "config/tables.hpp"
#include "game/store_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;

TEST(MainSceneWithShop, LoadsACameraAndDrawsItsBackdropAndTitleWithTheShopClosed) {
    Platform::Scene scene;
    Platform::NullRenderer backend;
    Platform::RenderSystem system(scene, backend);
    ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
    ASSERT_NE(Platform::Camera::Main(scene), nullptr);
    scene.Tick(1.f / 60);
    int fills = 0;
    std::vector<std::string> texts;
    for (const auto& call : backend.Calls()) {
        if (call.kind == Platform::NullRenderer::CallKind::Fill) ++fills;
        if (call.kind == Platform::NullRenderer::CallKind::Text) texts.push_back(call.text);
    }
    EXPECT_GE(fills, 2);
    EXPECT_EQ(texts.size(), 2u) << "the clerk's line is hidden with the closed shop";
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "青羽荒原");
    // The title lies on "BackGroundUI" under the world: the player's figure is drawn after it.
    const auto& calls = backend.Calls();
    const auto title =
        std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.text == "Q U I L L M O O R"; });
    const auto figure = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.kind == Platform::NullRenderer::CallKind::Fill && std::abs(c.color.r - 0x3A / 255.f) < 1e-3f &&
               std::abs(c.color.g - 0x6E / 255.f) < 1e-3f && std::abs(c.color.b - 0xA5 / 255.f) < 1e-3f;
    });
    ASSERT_NE(title, calls.end());
    ASSERT_NE(figure, calls.end()) << "the player's figure";
    EXPECT_LT(title - calls.begin(), figure - calls.begin());
    Platform::Assets::UnloadAll();
}

TEST(MainSceneWithShop, TheShopIsWiredAndFillsItsShelf) {
    Platform::Log::Capture log;
    Platform::Assets::UnloadAll();
    Cfg::H::TableTexts::SetFolder({});
    Cfg::C::CItem::UnInit();
    {
        Platform::Scene scene;
        ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
        auto* store = scene.FindObjectOfType<StoreManager>();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->BuyNode.Get() && store->storeNOde.Get() && store->Model.Get() && store->_Text.Get());
        EXPECT_TRUE(store->centerObject.Get() && store->StrBG.Get() && store->SinglePrice_SuperObjectPooler.Get());
        EXPECT_FALSE(store->Model->activeSelf()) << "closed until the shop screen opens it";
        scene.Tick(1.f / 60);
        store->OpenStore();
        EXPECT_EQ(store->storeItems.size(), 3u);
        for (const auto& offer : store->storeItems)
            EXPECT_LT(store->BuyNode->transform().Position().x, offer->storePos.x) << "offers lie right of the line";
        EXPECT_FALSE(store->IsWithinArea(store->storeNOde->transform().Position()));
        store->CloseStore();
    }
    Platform::Assets::UnloadAll();
    Cfg::C::CItem::UnInit();
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
}

}  // namespace
}  // namespace Velk::Engine
