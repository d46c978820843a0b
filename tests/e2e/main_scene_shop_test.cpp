// The shop the main scene carries, closed until the shop screen opens it (the scene's backdrop
// and title: main_scene_test.cpp).
#include "config/table_texts.hpp"
#include "config/tables.hpp"
#include "game/store_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;

// Checks the shop inside the shipped main scene in two tests. The first follows the references,
// opens the shop after one frame and checks the number and position of its offers. The second
// measures the clerk's text rectangle in world units against the camera's view and the status bar
// of the shop screen, then sets several lines and checks that each fits the rectangle. RectOf
// supplies the rectangles for that comparison, so both objects must be unscaled and unrotated.
TEST(MainSceneWithShop, TheShopIsWiredAndFillsItsShelf) {
    Platform::Log::Capture log;
    Platform::Assets::UnloadAll();
    // The text folder and the item table are static state that outlives a single test. They are
    // reset before the scene loads, and the table once more at the end.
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
        // Lets the scene's objects start before the shop is opened.
        scene.Tick(1.f / 60);
        store->OpenStore();
        EXPECT_EQ(store->storeItems.size(), 3u);
        for (const auto& offer : store->storeItems)
            EXPECT_LT(store->BuyNode->transform().Position().x, offer->storePos.x) << "offers lie right of the line";
        // The shelf's own position must not count as inside the area, or goods resting there would
        // already be in it.
        EXPECT_FALSE(store->IsWithinArea(store->storeNOde->transform().Position()));
        store->CloseStore();
    }
    Platform::Assets::UnloadAll();
    Cfg::C::CItem::UnInit();
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
}

// World-space bottom-left and top-right of an unscaled, unrotated rectangle.
struct WorldRect {
    Platform::Vec2 min, max;
};

// Adds the local corners to the world position: an object at (2, 1) with local minimum (-3, -1)
// gets the minimum (-1, 0). The object must have a RectTransform, as it is used without a check.
WorldRect RectOf(const Platform::GameObject& object) {
    const Platform::RectTransform* rect = object.GetComponent<Platform::RectTransform>();
    const Platform::Vec3 at = object.transform().Position();
    return {{at.x + rect->LocalMin().x, at.y + rect->LocalMin().y},
            {at.x + rect->LocalMax().x, at.y + rect->LocalMax().y}};
}

TEST(MainSceneWithShop, TheClerksLineIsRichTextThatFitsTheViewBesideTheStatusBar) {
    Platform::Assets::UnloadAll();
    {
        Platform::Scene scene;
        ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
        auto* store = scene.FindObjectOfType<StoreManager>();
        ASSERT_NE(store, nullptr);
        Platform::UIText* line = store->_Text.Get();
        ASSERT_NE(line, nullptr);
        // RectOf reads this component below.
        ASSERT_NE(line->gameObject().GetComponent<Platform::RectTransform>(), nullptr);
        EXPECT_TRUE(line->richText);
        // Sprite 0 is the one that the <sprite=0> tag in the price text below asks for.
        EXPECT_NE(line->FindSprite(0, ""), nullptr) << "the sale value's icon";

        // The shop screen's canvas sits at the world's origin, as the screens open under no container.
        const Platform::GameObject* shopScreen =
            Platform::Assets::LoadTemplate("Assets/Quillmoor/Res/Prefab/UI/StoreUI.prefab");
        ASSERT_NE(shopScreen, nullptr);
        Platform::GameObject* screen = Platform::Assets::Instantiate(*shopScreen, scene, nullptr);
        ASSERT_NE(screen, nullptr);
        Platform::GameObject* status = screen->Find("Status");
        ASSERT_NE(status, nullptr);

        const Platform::Camera* camera = Platform::Camera::Main(scene);
        ASSERT_NE(camera, nullptr);
        // The orthographic size is half the view's height; the width follows from 1280 by 720. A
        // size of 5 gives about 8.89 to each side. The bounds below take the view as centred on
        // the origin.
        const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * 1280.f / 720.f;
        const WorldRect box = RectOf(line->gameObject()), bar = RectOf(*status);
        EXPECT_GE(box.min.x, -halfWidth);
        EXPECT_LE(box.max.x, halfWidth);
        EXPECT_GE(box.min.y, -halfHeight);
        EXPECT_LE(box.max.y, halfHeight);
        // Two boxes overlap only if their ranges cross on both axes. The comparisons are strict,
        // so boxes that merely touch do not count.
        const bool overlaps =
            box.min.x < bar.max.x && bar.min.x < box.max.x && box.min.y < bar.max.y && bar.min.y < box.max.y;
        EXPECT_FALSE(overlaps) << "the line covers the status bar";

        // Taken once, before the loop changes text and font size, so every case is held to the
        // same box.
        const Platform::Vec2 size = box.max - box.min;
        struct Case {
            std::string text;
            int points;
        };
        // The price text is the only one with two lines, an icon and a colour tag, and it uses the
        // smaller size.
        const std::vector<Case> cases = {
            {"童叟无欺。", 88},
            {"来新货了。", 88},
            {"根据品质刷新物品。", 88},
            {"少侠好眼力。", 88},
            {"价值:<sprite=0>999\n<color=grey>(拖到这里售卖)</color>", 66},
        };
        for (const Case& c : cases) {
            line->text = c.text;
            // Converts points to world units, the unit the rectangle is measured in.
            line->fontSize = float(c.points) * StoreManager::kWorldUnitsPerPoint;
            const Platform::Vec2 taken = line->GetPreferredSize(*camera);
            // Text that measured as nothing would pass both upper limits below, so the width must
            // be above zero.
            EXPECT_GT(taken.x, 0) << c.text;
            EXPECT_LE(taken.x, size.x) << c.text;
            EXPECT_LE(taken.y, size.y) << c.text;
        }
    }
    Platform::Assets::UnloadAll();
}

}  // namespace
}  // namespace Velk::Engine
