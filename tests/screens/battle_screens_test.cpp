// A battle and a run's end played through the real screens against the default opponent.
#include "battle_road.hpp"
#include "game/screens.hpp"
#include "platform/core/rich_text.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_text.hpp"
#include "screens/battle_end_ui.hpp"
#include "screens/battle_start_ui.hpp"
#include "screens/battle_ui.hpp"
#include "screens/game_end_ui.hpp"
#include "toolkit/super_save_data.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;
using Testing::BattleRoad;

template <typename T>
T* Screen(Velk::Tool::UIManager& ui) {
    for (const auto& [path, screen] : ui.uiDictionary())
        if (path == T().PrefabsPath) return dynamic_cast<T*>(screen.get());
    return nullptr;
}

const Platform::Canvas* CanvasOf(const Velk::Tool::UIBase& screen) {
    return screen.UIObject()->GetComponent<Platform::Canvas>();
}

/// The world position on the speed slider that stands for `value`.
Platform::Vec3 SliderPoint(const Platform::Slider& slider, float value) {
    const auto* rect = slider.gameObject().GetComponent<Platform::RectTransform>();
    const float share = (value - slider.minValue) / (slider.maxValue - slider.minValue);
    return slider.transform().Position() + Platform::Vec3{rect->LocalMin().x + share * rect->sizeDelta.x, 0, 0};
}

// The banner's 2.4 s timeline at speed 1, frame by frame (40 frames a second).
TEST(BattleStartUIScreen, TheBannerStandsSlidesFlattensAndClosesAfterTwoPointFourSeconds) {
    BattleRoad road;
    road.StartBattle();
    auto* banner = Screen<BattleStartUI>(*road.ui);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(CanvasOf(*banner)->sortingLayerName, "UI");
    Platform::GameObject* title = banner->BattleStart_Object.Get();
    Platform::GameObject* band = banner->BG_Object.Get();
    ASSERT_TRUE(title && band);
    const Platform::Vec3 start = banner->BattleStartoriginalPosition;

    road.Tick(24);  // 0.6 s: still
    EXPECT_FLOAT_EQ(title->transform().Position().x, start.x);
    road.Tick(12);  // half of the slide, ease in-quad: a quarter of the way
    EXPECT_NEAR(title->transform().Position().x, start.x - 5, 0.01);
    road.Tick(12);
    EXPECT_NEAR(title->transform().Position().x, start.x - 20, 1e-4);
    EXPECT_FLOAT_EQ(band->transform().LocalScale().y, 1);
    road.Tick(12);
    EXPECT_NEAR(band->transform().LocalScale().y, 0.75, 0.01);
    road.Tick(12);
    EXPECT_FLOAT_EQ(band->transform().LocalScale().y, 0);
    road.Tick(12);
    EXPECT_EQ(road.battle->currentBattleState, BattleState::Battle) << "the fight began at 2.1 s";
    EXPECT_TRUE(banner->IsOpen) << "the banner overlaps the fight's first 300 ms";
    road.Tick(11);
    EXPECT_TRUE(banner->IsOpen);
    road.Tick(1);
    EXPECT_FALSE(banner->IsOpen);
    EXPECT_FALSE(banner->UIObject()->activeSelf());

    // The next battle's banner starts from the same pose.
    road.KillingHit(road.battle->Enemy_Character.Get());
    Screen<BattleEndUI>(*road.ui)->OnCloseButton();
    road.battle->ChangeBattleState(BattleState::Store);
    road.StartBattle();
    EXPECT_TRUE(banner->IsOpen);
    EXPECT_FLOAT_EQ(title->transform().Position().x, start.x);
    EXPECT_FLOAT_EQ(band->transform().LocalScale().y, 1);
}

TEST(BattleUIScreen, TheSliderStopsAboveZeroAndEveryOpeningPutsItBackToOne) {
    BattleRoad road;
    road.StartBattle();
    auto* overlay = Screen<BattleUI>(*road.ui);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(CanvasOf(*overlay)->sortingLayerName, "BackGroudUI");
    Platform::Slider* slider = overlay->_Slider.Get();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // A speed of 0 would freeze a battle for good once the overlay is closed.
    EXPECT_GT(slider->minValue, 0);
    slider->SetValue(0);
    EXPECT_FLOAT_EQ(road.TimeScale(), slider->minValue);

    // Opened again with the slider elsewhere: back to 1, and so is the time scale.
    slider->SetValue(2.5f);
    road.log.Clear();
    road.ui->OpenBackGroudUI<BattleUI>(nullptr, "BackGroudUI");
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_FLOAT_EQ(road.TimeScale(), 1);
    EXPECT_EQ(road.log.Count(Level::Info, "Time scale set to: 1"), 1);
    // Opened with the slider at 1: no time-scale call.
    road.log.Clear();
    road.ui->OpenBackGroudUI<BattleUI>(nullptr, "BackGroudUI");
    EXPECT_EQ(road.log.Count(Level::Info, "Time scale set to"), 0);

    // Its close button hides it; the speed chosen stays.
    slider->SetValue(2);
    road.Press(*overlay->GetObject("Close_Button"));
    EXPECT_FALSE(overlay->IsOpen);
    EXPECT_FLOAT_EQ(road.TimeScale(), 2);
}

// Banner, overlay, speed 2, the win's popup and its close: state Store and the next round in the
// press's own frame, the time scale back to 1.
TEST(BattleScreens, ABattleAtDoubleSpeedEndsInTheResultPopupThatLeadsToTheNextRound) {
    BattleRoad road;
    road.StartBattle();
    auto* overlay = Screen<BattleUI>(*road.ui);
    auto* banner = Screen<BattleStartUI>(*road.ui);
    ASSERT_TRUE(overlay && banner);
    EXPECT_TRUE(overlay->IsOpen);
    EXPECT_TRUE(banner->IsOpen);

    // The player presses the slider where it reads 2.
    road.PressAt(SliderPoint(*overlay->_Slider, 2));
    road.Tick(1);
    EXPECT_NEAR(overlay->_Slider->value(), 2, 0.02);
    road.battle->SetTimeScale(2);  // exactly 2 from here on, whatever the pixel rounding gave
    const double realStart = road.scene.clock().UnscaledTime();
    const int toFight = road.TickUntil([&] { return road.battle->currentBattleState == BattleState::Battle; });
    // 2100 ms of game time in 1.05 s of real time, less the two frames of the press.
    const double realWait = road.scene.clock().UnscaledTime() - realStart;
    EXPECT_GT(toFight, 0);
    EXPECT_NEAR(realWait, 1.05 - 2 * BattleRoad::kDt, 1.5 * BattleRoad::kDt);
    EXPECT_TRUE(banner->IsOpen);
    const int toBannerClose = road.TickUntil([&] { return !banner->IsOpen; });
    EXPECT_NEAR(toBannerClose * BattleRoad::kDt, 0.15, BattleRoad::kDt) << "0.3 s of game time";
    // The battle clock ticks every half second of real time.
    road.Tick(20);
    EXPECT_FLOAT_EQ(road.battle->BattleTimer(), 1);

    road.KillingHit(road.battle->Enemy_Character.Get());
    EXPECT_EQ(road.battle->currentBattleState, BattleState::Won);
    EXPECT_FLOAT_EQ(road.TimeScale(), 1);
    auto* result = Screen<BattleEndUI>(*road.ui);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->IsOpen);
    EXPECT_EQ(CanvasOf(*result)->sortingLayerName, "UI");
    EXPECT_EQ(result->Title->text, "胜");
    EXPECT_EQ(result->Title->color, (Platform::Color{0.4f, 0.8f, 0.6f, 1}));
    EXPECT_EQ(result->Health->text, "<color=#FFFFFF>重试数</color> <color=#FF0000>5</color>");
    EXPECT_EQ(result->Win->text, "<color=#FFFFFF>胜利数</color> <color=#FFD700>1</color>");
    EXPECT_EQ(result->Health->color, (Platform::Color{0.4f, 0.6f, 0.8f, 1}));
    EXPECT_EQ(result->Win->color, (Platform::Color{0.95f, 0.75f, 0.3f, 1}));
    EXPECT_TRUE(overlay->IsOpen) << "nothing but its button closes the overlay";

    // The panel slides down from 10 units above in 0.3 s.
    Platform::GameObject* panel = result->UI_Object.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(panel->transform().Position().y, result->originalPosition.y + 10, 1e-4);
    road.Tick(12);
    EXPECT_NEAR(panel->transform().Position().y, result->originalPosition.y, 1e-4);

    const int round = road.game->currentRound;
    road.states.clear();
    road.log.Clear();
    road.Press(*result->GetObject("Close_Button"));
    ASSERT_FALSE(road.states.empty());
    EXPECT_EQ(road.states.front(), BattleState::Store) << "BattleManager.Close ran in the press's frame";
    EXPECT_FALSE(road.battle->Enemy_Character->gameObject().activeSelf());
    if (BattleRoad::Registered<StoreUI>()) {
        EXPECT_EQ(road.game->currentRound, round + 1) << "the shop's opening started the next round";
        EXPECT_EQ(road.battle->currentBattleState, BattleState::Store);
    } else {
        // The call stands; the shop screen is not in this program.
        EXPECT_EQ(road.log.Count(Level::Warning, "screen type is not registered"), 1);
    }
    EXPECT_TRUE(result->IsOpen) << "still sliding out";
    road.Tick(11);
    EXPECT_TRUE(result->IsOpen);
    road.Tick(1);
    EXPECT_FALSE(result->IsOpen);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NEAR(panel->transform().Position().y, result->originalPosition.y + 10, 1e-4);
}

// A double tap would start two rounds and pay their gold twice.
TEST(BattleEndUIScreen, OnlyTheFirstPressOfAnOpeningCloses) {
    BattleRoad road;
    road.StartBattle();
    road.TickUntil([&] { return road.battle->currentBattleState == BattleState::Battle; });
    road.KillingHit(road.battle->Player_Character.Get());
    auto* result = Screen<BattleEndUI>(*road.ui);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Title->text, "败");
    EXPECT_EQ(result->Title->color, (Platform::Color{0.8f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(result->Health->text, "<color=#FFFFFF>重试数</color> <color=#FF0000>4</color>");
    EXPECT_EQ(result->Win->text, "<color=#FFFFFF>胜利数</color> <color=#FFD700>0</color>");

    // BattleManager::Close sets state Store, and so does the shop's opening when it is linked.
    const std::vector<BattleState> toStore = BattleRoad::Registered<StoreUI>()
                                                 ? std::vector<BattleState>{BattleState::Store, BattleState::Store}
                                                 : std::vector<BattleState>{BattleState::Store};
    road.states.clear();
    road.log.Clear();
    result->OnCloseButton();
    result->OnCloseButton();
    road.Tick(1);
    result->OnCloseButton();
    EXPECT_EQ(road.states, toStore);
    if (!BattleRoad::Registered<StoreUI>()) {
        EXPECT_EQ(road.log.Count(Level::Warning, "screen type is not registered"), 1);
    }
    road.Tick(12);
    EXPECT_FALSE(result->IsOpen);

    // The next opening takes a press again.
    road.battle->ChangeBattleState(BattleState::Lost);
    road.ui->OpenUI<BattleEndUI>(nullptr);
    road.states.clear();
    result->OnCloseButton();
    EXPECT_EQ(road.states, toStore);
}

TEST(BattleEndUIScreen, OpenDataIsKeptOnlyAsSettingData) {
    BattleRoad road;
    road.battle->ChangeBattleState(BattleState::Won);
    auto setting = std::make_shared<SettingUIData>();
    auto* result = road.ui->OpenUI<BattleEndUI>(setting);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->data, setting);
    road.ui->OpenUI<BattleEndUI>(std::make_shared<Velk::Tool::UIData>());
    EXPECT_EQ(result->data, nullptr);
}

// The sixth loss of a run with four wins: the report, the score, the store, the way out.
TEST(GameEndScreen, TheSixthLossAddsTheRunToTheScoreStoresItAndTypesTheReport) {
    BattleRoad road;
    road.game->Rank = 20;
    road.game->winCount = 4;
    road.game->loseCount = 5;
    road.game->playerLives = 0;
    road.StartBattle();
    road.TickUntil([&] { return road.battle->currentBattleState == BattleState::Battle; });
    road.log.Clear();
    road.KillingHit(road.battle->Player_Character.Get());
    EXPECT_EQ(road.battle->currentBattleState, BattleState::Lost);
    EXPECT_EQ(Screen<BattleEndUI>(*road.ui), nullptr) << "the run's end opens its own screen";
    auto* end = Screen<GameEndUI>(*road.ui);
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->IsOpen);
    EXPECT_EQ(CanvasOf(*end)->sortingLayerName, "UI");

    // 4 x 10 - 6 x 5 = 10.
    EXPECT_EQ(road.game->Rank, 30);
    EXPECT_EQ(Velk::Tool::SuperSaveData::Get<int>("Rank", 0), 30) << "stored at once";
    TestSupport::SaveStoreRoot::Restart();
    EXPECT_EQ(Velk::Tool::SuperSaveData::Get<int>("Rank", 0), 30) << "and in the store's file";

    const std::string report =
        "战斗结果:\n"
        "<color=#00FF00>赢的场次：4</color>\n"
        "<color=#FF0000>输的场次：6</color>\n"
        "<color=#FFD700>总得分：10 分</color>\n"
        "<color=#00BFFF>当前总分：30 分</color>\n"
        "距离下一阶段 (见习) 还需 3 分";
    Platform::UIText* desc = end->Desc.Get();
    ASSERT_NE(desc, nullptr);
    EXPECT_TRUE(desc->text.empty());
    const size_t visible = Platform::RichText::VisibleLength(report);
    road.Tick(60);  // 1.5 s: half of the report's visible characters
    EXPECT_NEAR(double(Platform::RichText::VisibleLength(desc->text)), visible / 2.0, 1.0);
    EXPECT_EQ(desc->text, Platform::RichText::Reveal(report, Platform::RichText::VisibleLength(desc->text)));
    road.Tick(60);
    EXPECT_EQ(desc->text, report);

    road.states.clear();
    road.log.Clear();
    road.Press(*end->GetObject("Close_Button"));
    EXPECT_FALSE(end->IsOpen) << "hidden at once";
    EXPECT_FALSE(end->UIObject()->activeSelf());
    ASSERT_FALSE(road.states.empty());
    EXPECT_EQ(road.states.front(), BattleState::Store);
    EXPECT_FALSE(road.battle->Enemy_Character->gameObject().activeSelf());
    EXPECT_TRUE(road.ui->IsOpen<MainUI>()) << "in the same frame";
    EXPECT_EQ(road.battle->currentBattleState, BattleState::MainUI);
    road.Tick(12);
    EXPECT_EQ(road.game->Rank, 30);
}

TEST(GameEndScreen, TheScoreCountsOncePerRunEndAndAgainInTheNextRun) {
    struct Case {
        int wins;
        int total;
    };
    const Case cases[] = {{0, -30}, {4, 10}, {9, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wins);
        BattleRoad road;
        road.game->Rank = 20;
        road.game->winCount = c.wins;
        road.game->loseCount = 6;
        auto* end = road.ui->OpenUI<GameEndUI>(nullptr);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(road.game->Rank, 20 + c.total);
        road.ui->OpenUI<GameEndUI>(nullptr);
        EXPECT_EQ(road.game->Rank, 20 + c.total) << "a second opening of the same run end adds nothing";
        EXPECT_EQ(Velk::Tool::SuperSaveData::Get<int>("Rank", 0), 20 + c.total);
        road.Tick(120);
        EXPECT_NE(end->Desc->text.find(fmt::format("总得分：{} 分", c.total)), std::string::npos);

        // A new run that ends again counts again.
        end->OnCloseButton();
        road.game->ResetGame();
        road.game->winCount = c.wins;
        road.game->loseCount = 6;
        road.ui->OpenUI<GameEndUI>(nullptr);
        EXPECT_EQ(road.game->Rank, 20 + 2 * c.total);
        EXPECT_TRUE(end->UI_Object->activeSelf());
        EXPECT_NEAR(end->UI_Object->transform().Position().y, end->originalPosition.y + 10, 1e-4)
            << "the panel slides in again";
    }
}

}  // namespace
}  // namespace Velk::Engine
