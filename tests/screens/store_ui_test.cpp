// The shop screen in the shipped main scene: its openings start rounds and open the shop, its
// texts follow the run, and its buttons act through the pointer as a player presses them.
#include "screens/store_ui.hpp"

#include "screens/login_ui.hpp"
#include "screens/main_ui.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/health.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/input_manager.hpp"
#include "game/rank_manager.hpp"
#include "game/store_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/save_store_root.hpp"
#include "toolkit/super_save_data.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Velk::Engine {
namespace {

// One frame of game time. The frame counts below are in this unit: 40 frames are about 0.67 s and
// 150 frames are 2.5 s.
constexpr float kDt = 1.f / 60;
using Journal = std::vector<std::string>;

// Every test gets its own copy of the main scene with the game already started, and drives it by
// ticking. The manager and player pointers are borrowed from objects of that scene, so they mean
// something only after SetUp has run.
class StoreScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates loaded by an earlier test must not leak into this one; TearDown does the same
        // for the next.
        Platform::Assets::UnloadAll();
        // Set before the scene loads, so sounds of the very first frame are recorded too.
        scene.SetAudio(&audio);
        input = std::make_unique<Platform::Input>(scene, script);
        ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
        // The Instance() lookups come after this tick, once the scene's objects have started.
        scene.Tick(kDt);  // the game's start
        battle = BattleManager::Instance();
        game = GameManager::Instance();
        store = StoreManager::Instance();
        ui = Velk::Tool::UIManager::Instance();
        // The shop opens directly here, without the login above it.
        ui->CloseUI<LoginUI>();
        player = battle->Player_Character.Get();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests use player
        // without checking it again.
        ASSERT_NE(player, nullptr);
        // A clip with a known name replaces the scene's own, so the music test can recognise it in
        // the record of played voices.
        auto clip = std::make_shared<Platform::AudioClip>();
        clip->name = "StoreClip";
        clip->length = 20;
        battle->Store_AudioClip = clip;
    }
    void TearDown() override {
        // The input was built on the scene and the script, so it goes first, while both still
        // exist.
        input.reset();
        Platform::Assets::UnloadAll();
    }

    // Used for the first opening and for later ones; after a close it returns the same screen
    // object, shown again.
    StoreUI* OpenShop() { return ui->OpenBackGroudUI<StoreUI>(nullptr, "storeUI"); }
    static std::string Text(const Platform::Ref<Platform::UIText>& t) { return t.Get() ? t->text : "<none>"; }
    /// A player's click on the named object of the screen: pointer up over it, down, up.
    void Press(StoreUI& screen, const char* name) {
        // The position is looked up again on each call. The ASSERT leaves only this helper, not
        // the test that called it, so the checks after a failed Press still run.
        Platform::GameObject* object = screen.GetObject(name);
        ASSERT_NE(object, nullptr) << name;
        const Platform::Vec2 at = Platform::Camera::Main(scene)->WorldToScreenPoint(object->transform().Position());
        // Each pointer state is followed by its own tick, so one press takes three frames, 0.05 s
        // of game time.
        for (unsigned buttons : {0u, 1u, 0u}) {
            script.Push({.touches = {}, .mousePosition = at, .mouseButtons = buttons});
            scene.Tick(kDt);
        }
    }
    /// The shop closes once the opponent is there; the local cloud store answers from its worker
    /// thread, so the frames that wait for it have a short real pause.
    void TickUntilClosed(const StoreUI& screen) {
        // Gives up without a failure after 2000 frames, about 33 s of game time and at least 2 s
        // of real time. Callers therefore check IsOpen themselves afterwards.
        for (int i = 0; i < 2000 && screen.IsOpen; ++i) {
            scene.Tick(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    /// Buttons ignore presses in the first half second of game time.
    void PassHalfASecond() {
        // 40 frames are 0.67 s, which leaves a margin; 30 frames would land exactly on the half
        // second.
        for (int i = 0; i < 40; ++i) scene.Tick(kDt);
    }

    // Members are destroyed in reverse order, so the save folder, declared before the scene, is
    // still there while the scene goes down.
    TestSupport::SaveStoreRoot saves;
    Platform::Log::Capture log;
    Platform::NullAudio audio;  // outlives the scene's sources
    Platform::Scene scene;
    Platform::ScriptedInput script;
    // Held by pointer because SetUp creates it and TearDown releases it before the other members
    // go.
    std::unique_ptr<Platform::Input> input;
    BattleManager* battle = nullptr;
    GameManager* game = nullptr;
    StoreManager* store = nullptr;
    Velk::Tool::UIManager* ui = nullptr;
    Character* player = nullptr;
};

TEST_F(StoreScreen, EachOpeningStartsARoundThenLaysOutOffersThenSetsStore) {
    // All three listeners write to one journal, so a single comparison checks the order across the
    // events as well as the values seen at each.
    Journal journal;
    player->MoneyChange.Add([&] { journal.push_back("money " + std::to_string(player->Money)); });
    game->RoundChange.Add([&] {
        // The default -1 shows that no score has been stored yet. The value read here is the one
        // from before this opening writes its own.
        journal.push_back("round " + std::to_string(game->currentRound) + " stored " +
                          std::to_string(Velk::Tool::SuperSaveData::Get<int>("Rank", -1)));
    });
    battle->OnBattleStateChanged.Add([&](BattleState s) {
        journal.push_back("state " + std::to_string(static_cast<int>(s)) + " offers " +
                          std::to_string(store->storeItems.size()));
    });
    // The listeners are already attached, so the exact journal expected below also shows that the
    // reset itself raises none of these events.
    game->ResetGame();
    const int startingGold = player->Money;
    // Set after the reset, and different from the default -1, so the stored score can only come
    // from the opening.
    game->Rank = 150;

    StoreUI* screen = OpenShop();
    ASSERT_NE(screen, nullptr);
    // The score is written after RoundChange, so the store holds it once the opening is over.
    EXPECT_EQ(journal,
              (Journal{"money " + std::to_string(startingGold + 12), "round 1 stored -1", "state 1 offers 3"}));
    EXPECT_EQ(Velk::Tool::SuperSaveData::Get<int>("Rank", -1), 150);
    EXPECT_EQ(Text(screen->Money), std::to_string(startingGold + 12));
    EXPECT_EQ(Text(screen->Round), "1");
    EXPECT_EQ(Text(screen->Desc), "赢0输0");
    EXPECT_EQ(Text(screen->Rank), RankManager::Instance()->GetRankByScore(150));
    EXPECT_EQ(Text(screen->RefreshPriceText), std::to_string(store->RefreshCost));
    // Checked first, because taking the last voice of an empty list would be undefined.
    ASSERT_NE(audio.Playing().empty(), true);
    const Platform::NullAudio::Voice& music = audio.Played().back();
    EXPECT_EQ(music.clip, "StoreClip");
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.volume, 0) << "the shop clip plays at factor 0";

    // A battle's outcome, then the next shop.
    ui->CloseUI<StoreUI>();
    // Closing drops the offers, so the three counted at the next opening are newly laid out.
    EXPECT_TRUE(store->storeItems.empty());
    // The counts are written directly in place of fought battles; the opening reads them for its
    // text, giving 赢1输2.
    game->winCount = 1;
    game->loseCount = 2;
    journal.clear();
    EXPECT_EQ(OpenShop(), screen) << "the same screen shows again";
    // The second opening pays 12 gold again, so the sum is 24 above the start, and RoundChange now
    // sees the 150 that the first opening stored.
    EXPECT_EQ(journal,
              (Journal{"money " + std::to_string(startingGold + 24), "round 2 stored 150", "state 1 offers 3"}));
    EXPECT_EQ(Text(screen->Round), "2");
    EXPECT_EQ(Text(screen->Desc), "赢1输2");
    EXPECT_EQ(Text(screen->Money), std::to_string(startingGold + 24));
    EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
}

TEST_F(StoreScreen, HealthAndManaTextsShowTheMaximaInTheirFormats) {
    game->ResetGame();
    StoreUI* screen = OpenShop();
    ASSERT_NE(screen, nullptr);
    Health* health = player->Player_Health.Get();
    auto* mana = player->GetAbility<CharacterHandleBlue>();
    // Both are dereferenced in the loop below, so a missing one has to end the test here.
    ASSERT_TRUE(health && mana);
    struct Case {
        float maxHP, maxMP;
        const char *health, *mana;
    };
    // Health is shown as a whole number with halves rounded up: 99.5 gives 100 and 2.5 gives 3,
    // where rounding to even would give 2. Mana keeps its fraction, up to seven significant digits
    // for a third, and a whole value such as 10 has no decimal point.
    const Case cases[] = {
        {100, 100, "100", "100"},
        {99.5f, 37.5f, "100", "37.5"},
        {2.5f, 1.f / 3, "3", "0.3333333"},
        {80.4f, 10, "80", "10"},
    };
    for (const Case& c : cases) {
        health->MaxHP_float = c.maxHP;
        mana->MaxMP_float = c.maxMP;
        // The event arguments are zeros, so the expected texts can only come from the maximum
        // fields, which must be written before the events are raised.
        health->HealthChange.Raise({0, 0});
        mana->MPChange.Raise({0, 0});
        EXPECT_EQ(Text(screen->Health), c.health) << c.maxHP;
        EXPECT_EQ(Text(screen->Blue), c.mana) << c.maxMP;
    }
    // The current health falling does not move the maximum.
    health->HP_float = 10;
    // The maximum is still 80.4 from the last case, so the text stays at 80 although the current
    // health is now 10.
    health->HealthChange.Raise({10, 80.4f});
    EXPECT_EQ(Text(screen->Health), "80");
}

TEST_F(StoreScreen, AnOpeningRewritesTextsThatARecordLoadChangedSilently) {
    game->ResetGame();
    StoreUI* screen = OpenShop();
    // Closed first, so that the OpenShop below is a new opening and not a call on a screen already
    // showing.
    ui->CloseUI<StoreUI>();
    player->Player_Health->MaxHP_float = 140;  // written as the loaders write it, with no event
    player->GetAbility<CharacterHandleBlue>()->MaxMP_float = 22;
    // Changed after the first opening, when the price was 1. The text still says 1 later, unlike
    // health and mana, which each opening reads again.
    store->RefreshCost = 5;
    OpenShop();
    EXPECT_EQ(Text(screen->Health), "140");
    EXPECT_EQ(Text(screen->Blue), "22");
    EXPECT_EQ(Text(screen->RefreshPriceText), "1") << "the price is read once, at the first opening";
}

TEST_F(StoreScreen, TheRefreshAndBattleButtonsActOnPress) {
    game->ResetGame();
    StoreUI* screen = OpenShop();
    PassHalfASecond();
    const int gold = player->Money;
    // The old offers are kept as plain addresses and only compared, never dereferenced, since a
    // refresh replaces them.
    std::vector<Item*> before;
    for (const auto& offer : store->storeItems) before.push_back(offer.Get());

    Press(*screen, "Refresh_TouchButton");
    EXPECT_EQ(player->Money, gold - store->RefreshCost);
    EXPECT_EQ(Text(screen->Money), std::to_string(gold - store->RefreshCost));
    ASSERT_EQ(store->storeItems.size(), 3u);
    for (const auto& offer : store->storeItems)
        EXPECT_EQ(std::find(before.begin(), before.end(), offer.Get()), before.end()) << "new offers";
    EXPECT_EQ(audio.Played().back().clip, ui->UI_AudioClip->name) << "the click";

    // While the battle starts, a refresh would pay for offers that can never be bought.
    battle->ChangeBattleState(BattleState::Started);
    // The first refresh was paid for, so this is the new baseline; the second press must leave it
    // unchanged.
    const int afterRefresh = player->Money;
    Press(*screen, "Refresh_TouchButton");
    EXPECT_EQ(player->Money, afterRefresh);
    battle->ChangeBattleState(BattleState::Store);

    // The battle road closes the shop once the opponent is there.
    Press(*screen, "Battle_TouchButton");
    // The state leaves Store within the three frames of the press, while the screen itself may
    // stay open until the opponent has arrived.
    EXPECT_NE(battle->currentBattleState, BattleState::Store);
    TickUntilClosed(*screen);
    EXPECT_FALSE(screen->IsOpen);
    EXPECT_TRUE(store->storeItems.empty());
    // 150 frames are 2.5 s, counted from the closing of the shop, so the 2.1 s from the start have
    // surely passed.
    for (int i = 0; i < 150; ++i) scene.Tick(kDt);
    EXPECT_EQ(battle->currentBattleState, BattleState::Battle) << "2.1 s after the start";
}

TEST_F(StoreScreen, ReturnLeavesTheRunAsItIsAndActsOnlyInTheShop) {
    game->ResetGame();
    StoreUI* screen = OpenShop();
    PassHalfASecond();
    // Taken after the opening, which itself raises the round and adds gold, so that only the
    // return is measured.
    const int round = game->currentRound, gold = player->Money;

    battle->ChangeBattleState(BattleState::Started);
    Press(*screen, "Return_TouchButton");
    EXPECT_TRUE(screen->IsOpen) << "a starting battle keeps the shop";
    EXPECT_EQ(store->storeItems.size(), 3u);

    // Back in the shop state, the same press now works, which shows that the state alone had
    // blocked it.
    battle->ChangeBattleState(BattleState::Store);
    Press(*screen, "Return_TouchButton");
    EXPECT_FALSE(screen->IsOpen);
    EXPECT_FALSE(screen->UIObject()->activeSelf());
    EXPECT_TRUE(store->storeItems.empty()) << "the offers not bought are gone";
    EXPECT_EQ(game->currentRound, round);
    EXPECT_EQ(player->Money, gold);
    EXPECT_TRUE(ui->IsOpen<MainUI>());
    EXPECT_EQ(battle->currentBattleState, BattleState::MainUI) << "nothing can be sold at the menu";
}

TEST_F(StoreScreen, TheCloseButtonIsFoundButNeitherDrawnNorHit) {
    game->ResetGame();
    StoreUI* screen = OpenShop();
    PassHalfASecond();
    // The object exists and carries a button component, yet a pointer press at its position has no
    // effect. That is why the handler is called directly further down.
    Platform::GameObject* close = screen->GetObject("Close_Button");
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->GetComponent<Velk::Tool::TouchButton>(), nullptr);
    Press(*screen, "Close_Button");
    EXPECT_TRUE(screen->IsOpen) << "nothing there takes the press";

    battle->ChangeBattleState(BattleState::Started);
    screen->OnCloseButton();
    EXPECT_TRUE(screen->IsOpen);
    battle->ChangeBattleState(BattleState::Store);
    screen->OnCloseButton();
    EXPECT_FALSE(screen->IsOpen);
    EXPECT_TRUE(store->storeItems.empty());
    // Unlike the return button, which moves on to MainUI, this way of closing leaves the battle
    // state alone.
    EXPECT_EQ(battle->currentBattleState, BattleState::Store);
}

TEST_F(StoreScreen, WhileAnItemIsHeldNoButtonActs) {
    game->ResetGame();
    StoreUI* screen = OpenShop();
    PassHalfASecond();
    InputManager* hands = InputManager::Instance();
    // The hand is filled directly, without a pointer drag, so this test depends only on the held
    // state and not on how an item is picked up.
    hands->currentItem = store->storeItems.front();
    hands->SetCurrentState(InputState::DraggingToolItem);
    const int gold = player->Money;
    // After each button all three effects are checked: gold for the refresh, the state for the
    // battle, and the open screen for the return.
    for (const char* button : {"Refresh_TouchButton", "Battle_TouchButton", "Return_TouchButton"}) {
        SCOPED_TRACE(button);
        Press(*screen, button);
        EXPECT_EQ(player->Money, gold);
        EXPECT_EQ(battle->currentBattleState, BattleState::Store);
        EXPECT_TRUE(screen->IsOpen);
    }
    // The close handler cannot be reached by a press, so its refusal is tested by a direct call.
    screen->OnCloseButton();
    EXPECT_TRUE(screen->IsOpen);
    EXPECT_EQ(store->storeItems.size(), 3u);
}

// One hand drags an offer with the mouse while a finger presses the buttons.
TEST_F(StoreScreen, AFingerOnAButtonWhileTheMouseHoldsAnOfferDoesNothing) {
    game->ResetGame();
    StoreUI* screen = OpenShop();
    PassHalfASecond();
    Item* offer = store->storeItems.front().Get();
    ASSERT_NE(offer, nullptr);
    const Platform::Camera* camera = Platform::Camera::Main(scene);
    const Platform::Vec2 held = camera->WorldToScreenPoint(offer->transform().Position());
    // A single frame with the button down on the offer picks it up; the ASSERT below makes sure of
    // it before the fingers come in.
    script.Push({.touches = {}, .mousePosition = held, .mouseButtons = 1});
    scene.Tick(kDt);
    ASSERT_EQ(InputManager::Instance()->currentItem.Get(), offer);
    const int gold = player->Money;
    for (const char* name : {"Refresh_TouchButton", "Battle_TouchButton", "Return_TouchButton"}) {
        SCOPED_TRACE(name);
        const Platform::Vec2 at = camera->WorldToScreenPoint(screen->GetObject(name)->transform().Position());
        // The finger is down for one frame and lifted in the next. The mouse button stays at 1 in
        // both, at the same spot, because letting go would end the drag that the test depends on.
        script.Push({.touches = {{.id = 1, .position = at}}, .mousePosition = held, .mouseButtons = 1});
        script.Push({.touches = {}, .mousePosition = held, .mouseButtons = 1});
        scene.Tick(kDt);
        scene.Tick(kDt);
        EXPECT_EQ(player->Money, gold);
        EXPECT_EQ(battle->currentBattleState, BattleState::Store);
        EXPECT_TRUE(screen->IsOpen);
        EXPECT_TRUE(store->IsOffer(*offer)) << "the held offer stays on the shelf";
    }
    EXPECT_GE(audio.Played().size(), 1u);
}

// A player's first round through the pointer: a tool offer dragged left of the buy line into a
// free bag cell is bought and placed; the battle button then starts the battle.
TEST_F(StoreScreen, APlayerBuysAToolIntoTheBackpackAndStartsTheBattle) {
    game->ResetGame();
    StoreUI* screen = OpenShop();
    PassHalfASecond();
    Item* herb = nullptr;
    // The loop does not stop at a match, so with several one-cell tools on offer the last one is
    // taken.
    for (const auto& offer : store->storeItems)
        if (offer.Get() && offer->_ItemType == ItemType::Tool && offer->SharpCount == 1) herb = offer.Get();
    ASSERT_NE(herb, nullptr) << "a one-cell starter tool";
    Inventory* grid = battle->Player_Inventory.Get();
    ASSERT_NE(grid, nullptr);
    const std::size_t tools = grid->ToolItems.size();
    const int gold = player->Money;
    const Platform::Camera* camera = Platform::Camera::Main(scene);
    const Platform::Vec2 from = camera->WorldToScreenPoint(herb->transform().Position());
    Platform::Vec3 over = grid->Layout().GetCellCenterWorld({1, 1, 0});  // the cloth bag's free cell
    // The held item is drawn 2 units above the pointer, so the pointer aims that much below the
    // cell: for a cell centre at y 3 it goes to y 1.
    over.y -= 2;                                                         // the lift of a held item
    const Platform::Vec2 to = camera->WorldToScreenPoint(over);
    script.Push({.touches = {}, .mousePosition = from, .mouseButtons = 1});
    script.Hold({.touches = {}, .mousePosition = to, .mouseButtons = 1}, 20);
    script.Push({.touches = {}, .mousePosition = to, .mouseButtons = 0});
    // One frame to press, 20 to hold over the cell and one to release make 22, so the drop has
    // been handled when the loop ends.
    for (int i = 0; i < 22; ++i) scene.Tick(kDt);

    EXPECT_EQ(player->Money, gold - herb->price);
    EXPECT_EQ(Text(screen->Money), std::to_string(gold - herb->price));
    EXPECT_FALSE(herb->isStore);
    ASSERT_EQ(grid->ToolItems.size(), tools + 1);
    // The bag holds the very object that was on offer, not a copy of it.
    EXPECT_EQ(grid->ToolItems.back().Get(), herb);
    EXPECT_EQ(herb->_ItemState, ItemState::BackPack);
    EXPECT_EQ(InputManager::Instance()->CurrentState(), InputState::None);

    Press(*screen, "Battle_TouchButton");
    TickUntilClosed(*screen);
    // 160 frames are about 2.7 s, enough for the start delay to run out and the state to reach
    // Battle.
    for (int i = 0; i < 160; ++i) scene.Tick(kDt);
    EXPECT_FALSE(screen->IsOpen);
    EXPECT_EQ(battle->currentBattleState, BattleState::Battle);
    EXPECT_TRUE(battle->Enemy_Character->gameObject().activeSelf());
}

}  // namespace
}  // namespace Velk::Engine
