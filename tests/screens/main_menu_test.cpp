// The login screen and the main menu in the shipped main scene, played through the pointer.
#include "menu_scene.hpp"

#include "battle/fighter/character.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "screens/rank_ui.hpp"
#include "screens/select_character.hpp"
#include "screens/setting_ui.hpp"
#include "screens/store_ui.hpp"
#include "game/store_manager.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/touch_button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

using Testing::MenuScene;

// Names of the children looked up under OptionsWindow, in the order the menu reveals them. The
// entrance test asserts that each one exists, so a child renamed in the prefab fails there by
// name.
constexpr const char* kButtons[] = {"Game_TouchButton", "GameTwo_TouchButton", "SettingButton", "Rank_TouchButton"};

// Neither the screen's object nor its canvas is checked before use, so assert that the screen
// exists before calling this.
std::string LayerOf(const Velk::Tool::UIBase& screen) {
    return screen.UIObject()->GetComponent<Platform::Canvas>()->sortingLayerName;
}

// Compares axis by axis with a tolerance of 0.001 units, because a finished move can end a
// rounding error away from its target. A miss does not stop the test, and `what` tells which
// object was off.
void ExpectNear(Platform::Vec3 a, Platform::Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

using LoginScreen = MenuScene;

// Two ways to the same button are tried: first the pointer, which must have no effect, then the
// handler called directly, which must close the login without opening the menu.
TEST_F(LoginScreen, TheCloseButtonIsFoundButNeitherDrawnNorHitAndItsHandlerOpensNothing) {
    LoginUI* login = Screen<LoginUI>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(LayerOf(*login), "Login");
    Platform::GameObject* close = login->GetObject("Close_Button");
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->GetComponent<Velk::Tool::TouchButton>(), nullptr);
    EXPECT_EQ(close->GetComponent<Platform::Image>(), nullptr) << "no graphic: nothing to draw or to hit";
    // The press goes through the pointer at the button's position. The login count checked below
    // also proves that the press did not fall through to something that signs in.
    Press(*close);
    EXPECT_TRUE(login->IsOpen) << "nothing there takes the press";
    EXPECT_EQ(cloud->Logins(), 0);

    login->OnCloseButton();
    EXPECT_FALSE(login->IsOpen);
    EXPECT_FALSE(ui->IsOpen<MainUI>()) << "no screen is left on top of the scene";
}

TEST_F(LoginScreen, TheLoginButtonOpensTheMainMenuOnItsLayerAndClosesTheLogin) {
    MainUI* menu = SignIn();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(LayerOf(*menu), "BackGroundUI");
    EXPECT_FALSE(ui->IsOpen<LoginUI>());
    EXPECT_EQ(cloud->Logins(), 1);
    EXPECT_EQ(battle->Player_Character->CharacterName, "Player") << "the fake's user";
    EXPECT_EQ(battle->currentBattleState, BattleState::MainUI);
}

using MainMenu = MenuScene;

TEST_F(MainMenu, TheEntryShowsTheButtonsInOrderWithFiveClicksAndPutsTheBattleClipOnAtFullVolume) {
    // Plays are recorded by clip name, so the name is kept here to pick the clicks out of the
    // recording later.
    const std::string click = ui->UI_AudioClip->name;
    MainUI* menu = SignIn();
    ASSERT_NE(menu, nullptr);
    // Splits the recording in two: the entry just before this index is the last sound of the
    // opening, and everything from this index on belongs to the entrance that the ticks below
    // play.
    const std::size_t playsAtOpening = audio.Played().size();
    Platform::GameObject& fighter = battle->Player_Character->gameObject();
    // Taken while the fighter is still hidden, before the entrance can move it, so the last check
    // can compare its resting place with this one.
    const Platform::Vec3 fighterAt = fighter.transform().Position();
    std::map<std::string, Platform::GameObject*> buttons;
    for (const char* name : kButtons) {
        buttons[name] = menu->UIObject()->Find(std::string("OptionsWindow/") + name);
        ASSERT_NE(buttons[name], nullptr) << name;
        EXPECT_FALSE(buttons[name]->activeSelf()) << name << " hidden at the opening";
    }
    EXPECT_FALSE(fighter.activeSelf());

    // The background track took the battle clip, looping, at the track's volume times 1.
    ASSERT_GE(playsAtOpening, 1u);
    // The assertion above keeps the index valid: with no plays, the unsigned 0 - 1 would wrap
    // round to a huge number.
    const auto& music = audio.Played()[playsAtOpening - 1];
    EXPECT_EQ(music.clip, battle->Battle_AudioClip->name);
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, Velk::Tool::SoundManager::Instance()->BackgroundVolume);

    std::map<std::string, int> shownAtMs;
    int fighterShownAtMs = -1;
    // 90 frames are 1500 ms, which leaves 300 ms after the last button appears at 1200 ms for the
    // moves to settle before positions are compared.
    for (int frame = 1; frame <= 90; ++frame) {
        Tick();
        // Whole milliseconds at 60 frames a second: frame 27 gives 450, frame 45 gives 750 and
        // frame 72 gives 1200. One frame early or late would read 733 or 766 instead of 750, so
        // the exact comparisons below catch a shift of a single frame.
        const int ms = frame * 1000 / 60;
        for (const auto& [name, object] : buttons)
            if (object->activeSelf() && !shownAtMs.count(name)) shownAtMs[name] = ms;
        if (fighter.activeSelf() && fighterShownAtMs < 0) fighterShownAtMs = ms;
    }
    // The map sorts by name, so the order of appearance is carried by the times, 150 ms apart. A
    // button that never showed has no entry and fails the comparison too.
    EXPECT_EQ(shownAtMs, (std::map<std::string, int>{{"Game_TouchButton", 750},
                                                     {"GameTwo_TouchButton", 900},
                                                     {"SettingButton", 1050},
                                                     {"Rank_TouchButton", 1200}}));
    EXPECT_EQ(fighterShownAtMs, 450);
    int clicks = 0;
    // Starts after the opening's sounds, so a click played while signing in is not counted. Each
    // comparison adds 1 for a match and 0 otherwise.
    for (std::size_t i = playsAtOpening; i < audio.Played().size(); ++i) clicks += audio.Played()[i].clip == click;
    EXPECT_EQ(clicks, 5) << "the fighter and the four buttons";
    // Everything rests where it was: the buttons at their kept places, the fighter where it stood.
    for (const auto& [object, position] : menu->buttonInitialPositions)
        ExpectNear(object->transform().Position(), position, object->name.c_str());
    ExpectNear(fighter.transform().Position(), fighterAt, "the fighter");
}

TEST_F(MainMenu, ItsOpeningDestroysLooseItemsAndKeepsTheGridsItems) {
    Inventory* grid = battle->Player_Inventory.Get();
    ASSERT_NE(grid, nullptr);
    // Held as a Ref, not a raw pointer: the test asks after the opening whether the item still
    // exists, and a raw pointer to a destroyed item could not be tested.
    const Platform::Ref<Item> kept = grid->PlaceSavedItem({1002, 0, {0, 0, 0}});
    const Platform::GameObject* sword =
        Platform::Assets::LoadTemplate("Assets/Quillmoor/Res/Prefab/Item/WoodenSword.prefab");
    ASSERT_NE(sword, nullptr);
    Platform::GameObject* copy = Platform::Assets::Instantiate(*sword, scene);
    ASSERT_NE(copy, nullptr);
    const Platform::Ref<Item> loose = copy->GetComponent<Item>();
    ASSERT_TRUE(loose.Get() && kept.Get());
    // Precondition of the case: the copy was put straight into the scene and belongs to no grid,
    // unlike the item placed above.
    ASSERT_EQ(loose->_ItemState, ItemState::Normal);

    SignIn();
    Tick();
    EXPECT_EQ(loose.Get(), nullptr);
    EXPECT_NE(kept.Get(), nullptr);
}

TEST_F(MainMenu, AGameButtonStartsARunAndTheExitSlidesTheWholeMenuAwayUntilTheNextOpening) {
    MainUI* menu = AtTheMenu();
    ASSERT_NE(menu, nullptr);
    // Values that a fresh run cannot have, so the reset shows: round 7 must become 1, lives 2 must
    // become 5 and wins 3 must become 0.
    game->currentRound = 7;
    game->playerLives = 2;
    game->winCount = 3;
    Press(*MenuObject("Game_TouchButton"));
    EXPECT_EQ(game->currentRound, 1) << "reset, then the shop's round 1";
    EXPECT_EQ(game->playerLives, 5);
    EXPECT_EQ(game->winCount, 0);
    ASSERT_TRUE(ui->IsOpen<StoreUI>());
    EXPECT_EQ(LayerOf(*Screen<StoreUI>()), "storeUI");
    EXPECT_EQ(battle->currentBattleState, BattleState::Store);
    EXPECT_TRUE(menu->IsOpen) << "the menu stays open under the shop";

    Platform::GameObject* window = menu->OptionsWindow.Get();
    ASSERT_NE(window, nullptr);
    Tick(60);
    ExpectNear(window->transform().Position(), MainUI::kExitPosition, "one second after the press");
    // Out of the view: the title, the back window and the buttons lie inside the window.
    const float viewLeft = Platform::Camera::Main(scene)->ScreenPointToWorld({0, 0, 0}).x;
    for (const char* name : {"TitleFrame", "WindowBack", "Game_TouchButton", "Rank_TouchButton"}) {
        const Platform::GameObject* part = menu->UIObject()->Find(std::string("OptionsWindow/") + name);
        ASSERT_NE(part, nullptr) << name;
        // The part's position plus 6.3 units must still lie left of the view's edge, so a part
        // whose position has barely crossed the edge does not pass.
        EXPECT_LT(part->transform().Position().x + 6.3f, viewLeft) << name;
    }

    // The shop's return leads back to the menu, whose second game button starts a second run.
    // Back to the menu once more while that run's exit is still on its way: the move stops and
    // the layout of the first opening comes back.
    Press(*Screen<StoreUI>()->GetObject("Return_TouchButton"));
    ASSERT_TRUE(ui->IsOpen<MainUI>());
    // The entrance shows its last button at frame 72, so 90 frames let it finish before the next
    // press.
    Tick(90);
    Press(*MenuObject("GameTwo_TouchButton"));
    ASSERT_TRUE(ui->IsOpen<StoreUI>()) << "a second run, without a restart";
    EXPECT_EQ(game->currentRound, 1);
    // Well short of the 60 frames the first exit was given, so the return press below interrupts
    // the move.
    Tick(20);
    Press(*Screen<StoreUI>()->GetObject("Return_TouchButton"));
    EXPECT_EQ(battle->currentBattleState, BattleState::MainUI);
    // Longer than the 60 frames in which the first exit reached its end, so an exit that had not
    // been stopped would have carried the window away by now.
    Tick(90);
    ExpectNear(window->transform().Position(), menu->OptionsWindowPosition, "the exit stopped, the window back");
    for (const auto& [object, position] : menu->buttonInitialPositions)
        ExpectNear(object->transform().Position(), position, object->name.c_str());
}

TEST_F(MainMenu, BackAtTheMenuNoItemCanBeSold) {
    AtTheMenu();
    Press(*MenuObject("Game_TouchButton"));
    Tick(60);
    Press(*Screen<StoreUI>()->GetObject("Return_TouchButton"));
    ASSERT_EQ(battle->currentBattleState, BattleState::MainUI);
    Tick(90);
    Inventory* grid = battle->Player_Inventory.Get();
    // The drag needs a real item, so the run just started must have left at least one in the
    // backpack.
    ASSERT_TRUE(grid && !grid->BackPackItems.empty());
    const Platform::Ref<Item> item = grid->BackPackItems.front();
    const StoreManager* store = StoreManager::Instance();
    ASSERT_TRUE(item.Get() && store && store->centerObject.Get());
    // Read before the drag: a sale would show as a change in this amount.
    const int money = battle->Player_Character->Money;

    // Dragged from the backpack onto where the shop's sell area lies, and let go there (a held
    // item rides 2 units above the pointer).
    const Platform::Camera* camera = Platform::Camera::Main(scene);
    const Platform::Vec2 from = camera->WorldToScreenPoint(item->Positon_Transform->Position());
    const Platform::Vec2 to = camera->WorldToScreenPoint(store->centerObject->Position() - Platform::Vec3{0, 2, 0});
    // The pointer first rests on the item with the button up, so the next sample is a fresh press
    // at that spot.
    pointer.Push({.touches = {}, .mousePosition = from, .mouseButtons = 0});
    // Eleven held samples from i = 0 at the item to i = 10 at the target, a tenth of the way
    // apart. Dividing by 10.f matters, as whole-number division would give 0 until the last step.
    for (int i = 0; i <= 10; ++i)
        pointer.Push({.touches = {}, .mousePosition = from + (to - from) * (i / 10.f), .mouseButtons = 1});
    pointer.Push({.touches = {}, .mousePosition = to, .mouseButtons = 0});
    // One frame more than the 13 queued samples: one up, eleven held, one released.
    Tick(14);
    EXPECT_EQ(battle->Player_Character->Money, money);
    ASSERT_NE(item.Get(), nullptr);
    EXPECT_EQ(item->_ItemState, ItemState::BackPack);
}

TEST_F(MainMenu, TheSettingsAndLeaderboardButtonsOpenTheirPopupsAboveTheMenu) {
    MainUI* menu = AtTheMenu();
    ASSERT_NE(menu, nullptr);
    // Read before the press, while the button is at rest, as the reference for both popups.
    const Platform::Vec3 settingsAt = MenuObject("SettingButton")->transform().Position();
    Press(*MenuObject("SettingButton"));
    SettingUI* settings = Screen<SettingUI>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsOpen);
    EXPECT_EQ(LayerOf(*settings), "UI");
    ASSERT_NE(settings->data, nullptr);
    ExpectNear(settings->data->pos, settingsAt, "the settings button's position");
    // Closed through its handler and given 20 frames to go, so that the leaderboard is pressed
    // without the settings popup open.
    settings->OnCloseButton();
    Tick(20);

    Press(*MenuObject("Rank_TouchButton"));
    RankUI* rank = Screen<RankUI>();
    ASSERT_NE(rank, nullptr);
    EXPECT_TRUE(rank->IsOpen);
    EXPECT_EQ(LayerOf(*rank), "UI");
    ASSERT_NE(rank->data, nullptr);
    ExpectNear(rank->data->pos, settingsAt, "also the settings button's position");
    EXPECT_TRUE(menu->IsOpen);
    EXPECT_EQ(battle->currentBattleState, BattleState::MainUI);
}

// The shipped picker: one entry per character type, picked with the pointer on the menu only.
TEST_F(MainMenu, ThePickersEntriesPickTheirTypeOnTheMenuOnly) {
    AtTheMenu();
    const auto* picker = MenuObject("Picker")->GetComponent<SelectCharacter>();
    ASSERT_NE(picker, nullptr);
    Character& fighter = *battle->Player_Character;
    // Entries and types are matched by index, and the checks below index both lists, so a
    // difference in length ends the test here.
    ASSERT_EQ(picker->AllSingleSelectCharacter.size(), fighter.CharacterTypeData_List.size());
    // Reads the selection mark of every entry in list order, so one comparison shows both that the
    // new entry is marked and that the old one has lost its mark.
    auto marked = [&] {
        std::vector<bool> shown;
        for (const auto& entry : picker->AllSingleSelectCharacter) shown.push_back(entry->Select->activeSelf());
        return shown;
    };
    EXPECT_EQ(marked(), (std::vector<bool>{true, false}));
    Press(*MenuObject("Talisman"));
    EXPECT_EQ(fighter.CharacterType, 1);
    EXPECT_EQ(marked(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(fighter.CharacterTypeData_List[1].ModelSprite->activeSelf());
    EXPECT_FALSE(fighter.CharacterTypeData_List[0].ModelSprite->activeSelf());

    // In a run the picker takes no press: the run's gold and health stay.
    battle->ChangeBattleState(BattleState::Store);
    // A recognisable amount: a pick that went through and reset the gold would replace it.
    fighter.Money = 99;
    // The event is raised directly, so the refusal must come from the state and not from the
    // pointer missing the entry. Entry 0 is used because type 1 is the current one; picking type 1
    // again would leave the type unchanged and prove nothing.
    picker->AllSingleSelectCharacter[0]->gameObject().GetComponent<Velk::Tool::TouchButton>()->ButtonDown.Raise();
    EXPECT_EQ(fighter.CharacterType, 1);
    EXPECT_EQ(fighter.Money, 99);
}

}  // namespace
}  // namespace Velk::Engine
