// The item tooltip over shipped items: opened by a press as a player would, then frame by frame.
#include "screens/show_item_desc_ui.hpp"

#include "battle/items/item.hpp"
#include "battle/items/show_str_item_ability.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider_pointer.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/outline.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/item_fixture.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Velk::Engine {
namespace {

// Opens the item tooltip over placed items and, frame by frame, reads its canvas, labels, panel
// sizes and the text draws recorded by a null renderer. An opening starts a routine of three
// passes, one a frame, and the canvas is enabled only by the third. Tests open the tooltip by
// holding the scripted mouse on the blade, or through OpenOn, which skips the input. All of it
// shares the one scene of the fixture, so a test that destroys the blade or the manager must not
// use its pointer afterwards.
constexpr float kDt = 1.f / 60;
constexpr int kSpiritBlade = 1301;  // 武器 and 飞剑, quality 3
constexpr int kQiankunBag = 1403;   // 3 by 3

class ShowItemDescUITest : public Testing::ShippedItems {
protected:
    void SetUp() override {
        ShippedItems::SetUp();
        Platform::GameObject* cam = scene.CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Platform::Camera>();
        input = std::make_unique<Platform::Input>(scene, script);
        render = std::make_unique<Platform::RenderSystem>(scene, renderer);
        scene.CreateObject("Pointer")->AddComponent<Platform::ColliderPointer>();
        ui = scene.CreateObject("Managers")->AddComponent<Velk::Tool::UIManager>();
        Place(kQiankunBag, {0, 0, 0});
        blade = Place(kSpiritBlade, {1, 0, 0});
        ASSERT_NE(blade, nullptr);
        scene.Tick(kDt);
    }
    void TearDown() override {
        // The renderer and the input were built on the scene, so they go before the base class
        // tears down.
        render.reset();
        input.reset();
        ShippedItems::TearDown();
    }

    /// Logical pixels of the blade's root cell, where a press lands on it.
    Platform::Vec2 OnBlade() const { return camera->WorldToScreenPoint(blade->Positon_Transform->Position()); }
    // Queues exactly as many input frames as it runs, so no held button is left over for a later
    // call. The position is taken once, before the first of those frames, and needs a living
    // blade.
    void Mouse(bool held, int frames = 1) {
        script.Hold({.touches = {}, .mousePosition = OnBlade(), .mouseButtons = held ? 1u : 0u}, frames);
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
    // Searches the manager's screens by type, so it needs no path; null before the tooltip has
    // been created.
    ShowItemDescUI* Tooltip() const {
        for (const auto& [path, screen] : ui->uiDictionary())
            if (auto* tooltip = dynamic_cast<ShowItemDescUI*>(screen.get())) return tooltip;
        return nullptr;
    }
    // Leaves `str` empty: the caller names only the item, and the tooltip gets the text from it.
    ShowItemDescUI* OpenOn(Item* item) {
        auto data = std::make_shared<ShowItemDescUIData>();
        data->_Item = item;
        return ui->OpenUI<ShowItemDescUI>(data);
    }
    // Looks for a piece of text in what was really drawn. A label can hold its text while its
    // canvas is disabled, and then this stays false.
    bool Drawn(std::string_view piece) const {
        for (const auto& call : renderer.Calls())
            if (call.kind == Platform::NullRenderer::CallKind::Text && call.text.find(piece) != std::string::npos)
                return true;
        return false;
    }
    // Pixels to world units at 72 pixels a unit: Px(256) is about 3.56.
    static float Px(float pixels) { return pixels / 72; }

    Platform::Camera* camera = nullptr;
    Platform::ScriptedInput script;
    std::unique_ptr<Platform::Input> input;
    Platform::NullRenderer renderer;
    std::unique_ptr<Platform::RenderSystem> render;
    Velk::Tool::UIManager* ui = nullptr;
    Item* blade = nullptr;
};

TEST_F(ShowItemDescUITest, APressOpensItWithTheItemsTextAndItIsDrawnFromTheThirdFrameAfter) {
    Mouse(true);  // the opening frame
    ShowItemDescUI* tooltip = Tooltip();
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(tooltip->IsOpen);
    ASSERT_NE(tooltip->data, nullptr);
    EXPECT_EQ(tooltip->data->_Item.Get(), blade);
    EXPECT_EQ(tooltip->data->str, blade->_ShowStrItemAbility->GetPropertiesString());
    const auto* canvas = tooltip->UIObject()->GetComponent<Platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingLayerName, "UI");

    // Each round checks first and then runs a frame, so the canvas is seen disabled after the
    // opening and after passes one and two; the third pass enables it.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(canvas->enabled());
        EXPECT_FALSE(Drawn("冷却时间"));
        Mouse(true);
    }
    EXPECT_TRUE(canvas->enabled());
    EXPECT_TRUE(Drawn("冷却时间"));
    EXPECT_EQ(tooltip->Name->text, "灵剑");
    // The data keeps the item's own words; only the label gets the icons.
    EXPECT_EQ(tooltip->Desc->text, tooltip->ReplaceThornsWithSprite(tooltip->data->str));
    EXPECT_NE(tooltip->Desc->text.find("<sprite=9>"), std::string::npos) << "poison shows its icon";
    // Quality 3 tints the top layer and the outline.
    EXPECT_EQ(tooltip->BGT->color, (Platform::Color{0.502f, 0, 0.502f, 0.3f}));
    EXPECT_EQ(tooltip->outline->effectColor, (Platform::Color{0.502f, 0, 0.502f, 0.3f}));

    // Letting go of the item closes the tooltip in that same frame, with no slide.
    Mouse(false);
    EXPECT_FALSE(tooltip->IsOpen);
    EXPECT_FALSE(tooltip->UIObject()->activeSelf());
    EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
}

TEST_F(ShowItemDescUITest, ThePanelIsAFifthOfTheScreenUntilTheFirstPassThenAQuarterAndFitsItsTexts) {
    Mouse(true);
    ShowItemDescUI* tooltip = Tooltip();
    ASSERT_NE(tooltip, nullptr);
    Platform::RectTransform* panel = tooltip->parentRectTransform.Get();
    Platform::RectTransform* desc = tooltip->Desc_RectTransform.Get();
    ASSERT_TRUE(panel && desc && tooltip->Name_RectTransform.Get());
    EXPECT_FLOAT_EQ(panel->sizeDelta.x, Px(1280 / 5));

    Mouse(true);  // the first pass measures the text at the width the panel had
    EXPECT_FLOAT_EQ(desc->sizeDelta.x, Px(256));
    // The panel widens only after the description has taken its width, so the text lags a pass
    // behind: 256 pixels now, 320 from the next pass.
    EXPECT_FLOAT_EQ(panel->sizeDelta.x, Px(1280 / 4));
    // Passes two and three; the heights below are read once the width has settled.
    Mouse(true, 2);
    EXPECT_FLOAT_EQ(desc->sizeDelta.x, Px(320));
    const float nameHeight = tooltip->Name_RectTransform->sizeDelta.y;
    // The template fits the description's height to its text: several lines of it.
    const Platform::Vec2 preferred = tooltip->Desc->GetPreferredSize(*camera);
    EXPECT_FLOAT_EQ(desc->sizeDelta.y, preferred.y);
    // Guards the sum below: a description left at the height of one line could still add up.
    EXPECT_GT(desc->sizeDelta.y, 5 * tooltip->Desc->fontSize);
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, desc->sizeDelta.y + nameHeight + Px(10));

    // Every later opening starts from the quarter width.
    Mouse(false);
    // The first of these frames opens the tooltip and the second is its first pass. The
    // description gets 320 pixels at once, because the panel kept its width through the close.
    Mouse(true);
    Mouse(true);
    EXPECT_FLOAT_EQ(desc->sizeDelta.x, Px(320));
}

TEST_F(ShowItemDescUITest, ThePanelJumpsToTheAnchorOfTheItemsPlaceOnTheScreen) {
    // 64 pixels a unit, so every screen x below is exact.
    camera->orthographicSize = 5.625f;
    ShowItemDescUI* tooltip = OpenOn(blade);
    ASSERT_NE(tooltip, nullptr);
    const float itemX = blade->transform().Position().x;
    struct Case {
        float screenX;  // of the screen's width
        Platform::RectTransform* anchor;
    };
    // Below 0.3 of the width is PositionTwo, from 0.3 up to 0.6 PositionThree, and from 0.6 on
    // PositionOne. A limit belongs to the band above it: pixel 383 is still in the first band, 384
    // is not. Places off the screen fall into the outer bands.
    const Case cases[] = {
        {0.1f, tooltip->PositionTwo.Get()},
        {0.3f - 1 / 1280.f, tooltip->PositionTwo.Get()},
        {0.3f, tooltip->PositionThree.Get()},
        {0.45f, tooltip->PositionThree.Get()},
        {0.6f - 1 / 1280.f, tooltip->PositionThree.Get()},
        {0.6f, tooltip->PositionOne.Get()},
        {0.9f, tooltip->PositionOne.Get()},
        {-0.2f, tooltip->PositionTwo.Get()},
        {1.5f, tooltip->PositionOne.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenX);
        ASSERT_NE(c.anchor, nullptr);
        // The camera moves so that the item stands at that place.
        const float pixels = c.screenX * 1280;
        // For 0.45 the item should stand at pixel 576: (576 - 640) / 64 = -1, so the camera goes
        // one unit to the right of the item.
        camera->transform().SetPosition({itemX - (pixels - 640) / 64, 0, -10});
        ASSERT_FLOAT_EQ(camera->WorldToScreenPoint(blade->transform().Position()).x, pixels);
        // One frame is enough, as the panel jumps and does not glide. The nine cases also outlast
        // the three opening passes, so the panel keeps being placed after them.
        scene.Tick(kDt);
        EXPECT_EQ(tooltip->parentRectTransform->transform().Position(), c.anchor->transform().Position());
    }
    // If two anchors shared a position, the loop could not tell which one had been chosen.
    EXPECT_NE(tooltip->PositionOne->transform().Position(), tooltip->PositionTwo->transform().Position());
    EXPECT_NE(tooltip->PositionTwo->transform().Position(), tooltip->PositionThree->transform().Position());
}

TEST_F(ShowItemDescUITest, TheTextFollowsTheItemAndADestroyedItemLeavesThePanelAsItWas) {
    Mouse(true, 5);
    ShowItemDescUI* tooltip = Tooltip();
    ASSERT_NE(tooltip, nullptr);
    blade->_WeaponItemAbility->AddDamage(10);
    // One more frame shows the new damage without reopening, so the text is read from the item
    // again while the tooltip is open.
    Mouse(true);
    EXPECT_NE(tooltip->Desc->text.find("15 - 18"), std::string::npos) << tooltip->Desc->text;

    const std::string text = tooltip->Desc->text;
    const Platform::Vec3 at = tooltip->parentRectTransform->transform().Position();
    scene.Destroy(&blade->gameObject());
    // The fixture's pointer would dangle. Mouse() reads the blade's position, so from here on the
    // script is fed directly.
    blade = nullptr;
    // The button stays held; a release could close the tooltip and hide what is being checked.
    script.Hold({.touches = {}, .mousePosition = {100, 100}, .mouseButtons = 1}, 3);
    for (int i = 0; i < 3; ++i) scene.Tick(kDt);
    EXPECT_TRUE(tooltip->IsOpen);
    EXPECT_EQ(tooltip->Desc->text, text);
    EXPECT_EQ(tooltip->Name->text, "灵剑");
    EXPECT_EQ(tooltip->parentRectTransform->transform().Position(), at);
    EXPECT_TRUE(Drawn("冷却时间"));
    EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
}

TEST_F(ShowItemDescUITest, OpeningRoutinesRunOnThroughReopeningsAndClosesAndStopWithTheScreen) {
    ShowItemDescUI* tooltip = OpenOn(blade);
    ASSERT_NE(tooltip, nullptr);
    const auto* canvas = tooltip->UIObject()->GetComponent<Platform::Canvas>();
    scene.Tick(kDt);
    scene.Tick(kDt);  // the first routine has made two passes
    // The second opening disables the canvas and starts its own routine beside the first. The next
    // frame is pass three of the first and pass one of the second, and that third pass enables the
    // canvas early.
    OpenOn(blade);
    EXPECT_FALSE(canvas->enabled());
    scene.Tick(kDt);
    EXPECT_TRUE(canvas->enabled()) << "the first routine's third pass, before the second one is done";

    // A close does not stop the routine; it finishes on the hidden screen.
    OpenOn(blade);
    // The screen object is now inactive, so a canvas enabled by the routine's last pass still
    // draws nothing.
    ui->CloseUI<ShowItemDescUI>();
    for (int i = 0; i < 4; ++i) scene.Tick(kDt);
    EXPECT_FALSE(tooltip->IsOpen);
    EXPECT_FALSE(tooltip->UIObject()->activeSelf());
    EXPECT_FALSE(Drawn("冷却时间"));

    // The screen goes with its manager; a routine still waiting then touches nothing.
    OpenOn(blade);
    // `tooltip` and `canvas` are not used after this: their screen is gone with the manager.
    scene.Destroy(&ui->gameObject());
    for (int i = 0; i < 4; ++i) scene.Tick(kDt);
    EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
}

TEST_F(ShowItemDescUITest, OpenDataOfAnotherKindOrNoneIsIgnoredWithAWarning) {
    // Derives from the same base as the real data, so only a check of the actual type can turn it
    // away.
    struct OtherData : Velk::Tool::UIData {};
    for (std::shared_ptr<Velk::Tool::UIData> data :
         {std::shared_ptr<Velk::Tool::UIData>(std::make_shared<OtherData>()), std::shared_ptr<Velk::Tool::UIData>()}) {
        // Made anew in each round, so each opening must give exactly one warning of its own.
        Platform::Log::Capture captured;
        auto* tooltip = ui->OpenUI<ShowItemDescUI>(data);
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(captured.Count(Platform::Log::Level::Warning, "without an item"), 1);
        EXPECT_EQ(tooltip->data, nullptr);
        // Two frames more than an opening with an item needs, so the canvas is not just late.
        for (int i = 0; i < 5; ++i) scene.Tick(kDt);
        EXPECT_FALSE(tooltip->UIObject()->GetComponent<Platform::Canvas>()->enabled()) << "nothing to show";
        EXPECT_FALSE(Drawn("冷却时间"));
    }
    // The next opening with an item shows it.
    OpenOn(blade);
    for (int i = 0; i < 4; ++i) scene.Tick(kDt);
    EXPECT_TRUE(Drawn("冷却时间"));
}

TEST_F(ShowItemDescUITest, StarAndBuffWordsBecomeIconsInTableOrderUnlessBracketed) {
    ShowItemDescUI* tooltip = OpenOn(blade);
    ASSERT_NE(tooltip, nullptr);
    // The words are replaced one after another in the table's order. In "恢复活" the first match,
    // "恢复", uses up the "复" that "复活" would need, so "活" is left over. A bracket on either side is
    // enough to protect a word, and only that occurrence: "[星]星" keeps the first and replaces the
    // second. "护盾" has no icon and stays.
    const std::pair<const char*, const char*> cases[] = {
        {"中毒", "<sprite=9>"},
        {"[中毒]", "[中毒]"},
        {"[中毒", "[中毒"},
        {"中毒]", "中毒]"},
        {"护盾", "护盾"},
        {"恢复活", "<sprite=4>活"},
        {"复活", "<sprite=17>"},
        {"每有一个星的武器", "每有一个<sprite name=\"star\">的武器"},
        {"[星]星", "[星]<sprite name=\"star\">"},
        {"冰冷冰冷", "<sprite=8><sprite=8>"},
        {"空空如也狂怒尖刺", "<sprite=5><sprite=10><sprite=0>"},
        {"获得<color=#FFEB04>1</color>层眩晕。", "获得<color=#FFEB04>1</color>层<sprite=19>。"},
    };
    for (const auto& [input, output] : cases) EXPECT_EQ(tooltip->ReplaceThornsWithSprite(input), output) << input;

    // The icons the text names are in the label's sheet: buff ids as indexes, and the star.
    const Platform::UIText* desc = tooltip->Desc.Get();
    ASSERT_NE(desc, nullptr);
    for (int id = 0; id < 20; ++id) {
        const Platform::Sprite* icon = desc->FindSprite(id, "");
        ASSERT_NE(icon, nullptr) << id;
        // The text names icons by number, so the sheet's order has to match the buff ids; a sheet
        // in another order would show wrong icons without an error.
        EXPECT_EQ(icon->Name(), std::to_string(id));
        EXPECT_EQ(icon->Shape(), Platform::SpriteShape::Image);
    }
    EXPECT_NE(desc->FindSprite(-1, "star"), nullptr);
}

TEST_F(ShowItemDescUITest, QualityColoursAndTheBackgroundSprites) {
    // Qualities 1 to 8 have their own tint at alpha 0.3. The neighbours 0 and 9 get the fallback,
    // an opaque grey.
    const std::pair<int, Platform::Color> table[] = {
        {1, {0.545f, 0.271f, 0.075f, 0.3f}}, {2, {0, 0, 1, 0.3f}},           {3, {0.502f, 0, 0.502f, 0.3f}},
        {4, {0.502f, 0, 0.125f, 0.3f}},      {5, {0.1f, 0.1f, 0.1f, 0.3f}},  {6, {0.854f, 0.647f, 0.125f, 0.3f}},
        {7, {0.118f, 0.565f, 1, 0.3f}},      {8, {1, 0.078f, 0.576f, 0.3f}}, {0, {0.5f, 0.5f, 0.5f, 1}},
        {9, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& [quality, colour] : table) EXPECT_EQ(ShowItemDescUI::GetColorFromInt(quality), colour) << quality;

    // Set before the opening, so the fallback colour is also seen on the panel itself and not just
    // in the table.
    blade->ItemColor = 9;
    ShowItemDescUI* tooltip = OpenOn(blade);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->BGT->color, (Platform::Color{0.5f, 0.5f, 0.5f, 1}));
    ASSERT_NE(tooltip->sprite1, nullptr);
    EXPECT_EQ(tooltip->sprite1->Name(), "Background 001");
    // The background sprite does not depend on the quality, in contrast to the tint.
    for (int quality = 0; quality <= 6; ++quality) EXPECT_EQ(tooltip->GetColorSprite(quality), tooltip->sprite1);
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning, ""), 0);
}

TEST_F(ShowItemDescUITest, TheCloseButtonOnlyClicksAndTheNameIsPlainText) {
    // Unlike the description, whose sprite tags turn into icons, the name must reach the screen
    // with its tags as written.
    blade->ItemName = "<color=red>灵剑</color>";
    ShowItemDescUI* tooltip = OpenOn(blade);
    ASSERT_NE(tooltip, nullptr);
    Platform::GameObject* button = tooltip->GetObject("Close_Button");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Velk::Tool::TouchButton>()->ButtonDown.Raise();
    EXPECT_TRUE(tooltip->IsOpen) << "the release of the item closes it, not the button";

    // The name is drawn only once the third pass has enabled the canvas; four frames cover that.
    for (int i = 0; i < 4; ++i) scene.Tick(kDt);
    EXPECT_EQ(tooltip->Name->text, "<color=red>灵剑</color>");
    EXPECT_TRUE(Drawn("<color=red>灵剑</color>")) << "its tags are shown, not obeyed";
}

}  // namespace
}  // namespace Velk::Engine
