/*
 * Runs whole battles against the battle manager in a test scene and checks what a player or
 * another system would notice: announced states, health, screens, log lines and cloud calls. A
 * battle starts with BattleInit, which resets the fighters and asks the cloud for an opponent at
 * once. The rest needs ticks: one brings the cloud's answer unless it is held back, and 2100 ms of
 * game time later the state turns from Started to Battle. From then on buff ticks, overtime hits
 * and deaths decide the outcome, and Close leads back to the shop, the state from which the next
 * start is accepted.
 */
#include "support/stand_in_screens.hpp"

#include "game/player_save_text.hpp"
#include "platform/ui/canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;
using Testing::BattleScene;
using Testing::Journal;

// The scene is a base class, so tests use its members (battle, player, enemy, cloud, log)
// directly. Tests that loop over cases mostly build a local BattleScene per case instead, so that
// win counts, journals and cloud contents from one case cannot leak into the next.
class BattleManagerTest : public ::testing::Test, public BattleScene {};

TEST_F(BattleManagerTest, InitSetsUpBothFightersInStateMainUIWithTheOpponentHidden) {
    // Init ran in the fixture; what it left:
    EXPECT_TRUE(player.character->isInit);
    EXPECT_TRUE(enemy.character->isInit);
    EXPECT_FALSE(enemy.object->activeSelf());
    EXPECT_TRUE(player.object->activeSelf());
    EXPECT_EQ(battle->Player_Inventory.Get(), player.inventory);
    EXPECT_EQ(battle->Ememy_Inventory.Get(), enemy.inventory);
    EXPECT_EQ(battle->Player_CharacterHandleInventory.Get(), player.grid);
    // The opponent is shown again first, so that the last check proves this second Init hides it
    // and does not merely see what the fixture left.
    enemy.object->SetActive(true);
    battle->Init();
    EXPECT_EQ(states, (Journal{"MainUI"}));
    EXPECT_FALSE(enemy.object->activeSelf());
}

TEST_F(BattleManagerTest, StateAnnouncementsFollowTheirTwoRules) {
    // The battle state is announced on every assignment, also of the same state...
    battle->ChangeBattleState(BattleState::Store);
    battle->ChangeBattleState(BattleState::Store);
    EXPECT_EQ(states, (Journal{"Store", "Store"}));

    // ...the drag state only when it changes.
    auto* input = managers->AddComponent<InputManager>();
    // Of the four assignments below only two change the state: None to DraggingToolItem, and back.
    // The first None counts for nothing because the manager already starts in None; any other
    // starting state would make the count 3.
    int raised = 0;
    input->OnStateChange.Add([&] { ++raised; });
    input->SetCurrentState(InputState::None);
    input->SetCurrentState(InputState::DraggingToolItem);
    input->SetCurrentState(InputState::DraggingToolItem);
    input->SetCurrentState(InputState::None);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(input->CurrentState(), InputState::None);
}

TEST_F(BattleManagerTest, TheBattleStartPreparesBothFightersAndOpensTheFight) {
    // Leaves both fighters as a previous fight might: buff layers, lowered health, and an opponent
    // struck while already below zero. The start has to repair all of this except mana, which it
    // leaves at 4.
    player.character->AddBuff(9, 3);
    enemy.character->AddBuff(0, 2);
    player.health->HP_float = 40;
    enemy.health->HP_float = -5;
    enemy.health->Damage(1, DamageType::Normal);
    player.mana->StopRegenMP();
    player.mana->MP_float = 4;
    ui->OpenUI<StoreUI>(nullptr, "storeUI");
    Journal order;
    player.character->BattleStart.Add([&] { order.push_back("player in " + Name(battle->currentBattleState)); });
    enemy.character->BattleStart.Add([&] { order.push_back("enemy in " + Name(battle->currentBattleState)); });
    Journal enemyEvents;
    Testing::Listen(enemy, enemyEvents);

    // Everything checked before the tick happens inside this call: the Started announcement,
    // linking the fighters to each other, clearing the buff layers and refilling health. The
    // opponent's record and the BattleStart events wait for the cloud, so a change that moves work
    // across that boundary fails here.
    battle->BattleInit().Forget();

    EXPECT_EQ(states, (Journal{"Started"}));
    EXPECT_EQ(player.character->Enemy_Character.Get(), enemy.character);
    EXPECT_EQ(enemy.character->Enemy_Character.Get(), player.character);
    EXPECT_EQ(player.character->_PoisonErosionDebuff.Count, 0);
    EXPECT_EQ(enemy.character->_SpikeBuff.Count, 0);
    EXPECT_EQ(player.health->HP_float, 100);
    EXPECT_EQ(player.mana->MP_float, 4) << "mana is never reset";
    EXPECT_TRUE(order.empty()) << "the cloud answers on a later frame";

    // One frame is enough for the cloud's answer but far short of the 2100 ms, so the journal
    // still ends in Started while the opponent is already loaded.
    scene.Tick(1.f / 60);
    EXPECT_EQ(states, (Journal{"Started"}));
    EXPECT_TRUE(player.character->isPlayer);
    EXPECT_FALSE(enemy.character->isPlayer);
    // The default opponent, name and all, without a money event; its model follows its type.
    EXPECT_EQ(enemy.character->CharacterName, "守关者");
    EXPECT_EQ(enemy.character->Money, 30);
    EXPECT_EQ(enemy.character->CharacterType, 1);
    EXPECT_EQ(enemy.health->HP_float, 100);
    EXPECT_TRUE(enemy.health->IsActive_bool);
    EXPECT_TRUE(enemy.typeModels[1]->activeSelf());
    EXPECT_FALSE(enemy.typeModels[0]->activeSelf());
    EXPECT_EQ(std::count(enemyEvents.begin(), enemyEvents.end(), "NameChange"), 1);
    EXPECT_EQ(std::count(enemyEvents.begin(), enemyEvents.end(), "MoneyChange"), 0);
    EXPECT_TRUE(log.Contains(Level::Info, "Starting battle..."));

    // The listeners noted the state they ran in. The player's event comes first, and both come
    // before the state turns to Battle, so battle-start skills act on a fight that is not yet
    // running.
    EXPECT_EQ(order, (Journal{"player in Started", "enemy in Started"}));
    const auto& screens = ui->uiDictionary();
    // Screens are keyed by path, so this looks for a part of the path. The slash and the dot in
    // the names passed in pin the complete file name, which keeps a longer name with the same
    // ending or beginning from matching.
    auto find = [&](const char* name) -> const Velk::Tool::UIBase* {
        for (const auto& [path, screen] : screens)
            if (path.find(name) != std::string::npos) return screen.get();
        return nullptr;
    };
    // Gives null for a screen that was not opened, has no object or has no canvas, so the
    // ASSERT_NE before each use covers all three before the pointer is followed.
    auto canvas = [&](const char* name) -> const Platform::Canvas* {
        const Velk::Tool::UIBase* screen = find(name);
        return screen && screen->UIObject() ? screen->UIObject()->GetComponent<Platform::Canvas>() : nullptr;
    };
    ASSERT_NE(canvas("/BattleUI."), nullptr);
    EXPECT_EQ(canvas("/BattleUI.")->sortingLayerName, "BackGroudUI");
    ASSERT_NE(canvas("/BattleStartUI."), nullptr);
    EXPECT_EQ(canvas("/BattleStartUI.")->sortingLayerName, "UI");
    EXPECT_GT(canvas("/BattleStartUI.")->sortingOrder, canvas("/BattleUI.")->sortingOrder);
    EXPECT_TRUE(enemy.object->activeSelf());
    ASSERT_EQ(audio.Playing().size(), 1u);
    const Platform::NullAudio::Voice& music = audio.Playing().back();
    EXPECT_EQ(music.clip, "Battle");
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.volume, 0) << "the battle clip plays silently";
    EXPECT_EQ(&music.source->gameObject(), sound->BackgroundSingSoundPlay_Object.Get());
}

TEST_F(BattleManagerTest, TheStoreClosesWhenTheBattleStarts) {
    // This overload returns the screen, and IsOpen is read through that pointer after the battle
    // start. Closing the store must therefore leave the screen object alive and only mark it
    // closed.
    Velk::Tool::UIBase* store = ui->OpenUI(Velk::Tool::ScreenKeyOf<StoreUI>(), nullptr, "storeUI");
    ASSERT_NE(store, nullptr);
    battle->BattleInit().Forget();
    scene.Tick(1.f / 60);  // the cloud's answer
    EXPECT_FALSE(store->IsOpen);
}

TEST_F(BattleManagerTest, TheFightBeginsAfter2100MillisecondsOfGameTime) {
    struct Case {
        float timeScale;
        int frames;  // of 0.25 s real time: one for the cloud's answer, then the 2100 ms
    };
    // The frame counts are one for the answer plus 2.1 s divided by the game time of a frame,
    // rounded up. At scale 1 that is 2.1 / 0.25 = 8.4, so 9 + 1 = 10; at scale 2, 2.1 / 0.5 = 4.2,
    // so 5 + 1 = 6; at scale 0.5, 2.1 / 0.125 = 16.8, so 17 + 1 = 18. A wait in real time would
    // give 10 in all three.
    for (const Case c : {Case{1, 10}, Case{2, 6}, Case{0.5f, 18}}) {
        SCOPED_TRACE(c.timeScale);
        BattleScene s;
        s.battle->BattleInit().Forget();
        s.battle->SetTimeScale(c.timeScale);
        EXPECT_EQ(s.TickUntil(BattleState::Battle), c.frames);
        EXPECT_EQ(s.states, (Journal{"Started", "Battle"}));
    }
}

TEST_F(BattleManagerTest, OvertimeGrowsInSizeAndNumberOfHitsPlayerFirst) {
    // Both need health to outlast the 45 points dealt below. The player's maximum is set directly,
    // as the start refills health up to it; the opponent's has to go into the default save record,
    // because the start loads the opponent from there.
    player.health->MaxHP_float = 100000;
    saves->defaultEnemy_PlayerSaveData.HP = 100000;
    player.mana->StopRegenMP();
    battle->BattleInit().Forget();
    ASSERT_GT(TickUntil(BattleState::Battle), 0);

    Journal hits;
    player.health->ReduceHP.Add([&](float v) { hits.push_back(fmt::format("P{}", v)); });
    enemy.health->ReduceHP.Add([&](float v) { hits.push_back(fmt::format("E{}", v)); });
    // Four frames of 0.25 s make one second, so the loop stops with the battle timer at 29, just
    // before the first overtime hit.
    for (int second = 1; second <= 29; ++second) Testing::Step(scene, 0.25f, 4);
    EXPECT_TRUE(hits.empty()) << "no overtime before the 30th second";
    EXPECT_EQ(battle->BattleTimer(), 29);

    // In the row with index i each fighter takes i hits of size i and then one of size i + 1, and
    // the player's hit precedes the opponent's in every pair. Row 2, for example, is 2, 2, 3.
    const Journal expected[] = {
        {"P1", "E1"},
        {"P1", "E1", "P2", "E2"},
        {"P2", "E2", "P2", "E2", "P3", "E3"},
        {"P3", "E3", "P3", "E3", "P3", "E3", "P4", "E4"},
        {"P4", "E4", "P4", "E4", "P4", "E4", "P4", "E4", "P5", "E5"},
    };
    // The sums of the rows above, i * i + i + 1: the last is 4 * 4 + 5 = 21. Together they give 1
    // + 3 + 7 + 13 + 21 = 45, the total loss checked after the loop.
    const float perSecond[] = {1, 3, 7, 13, 21};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "second " << 30 + i);
        hits.clear();
        const float before = player.health->HP_float;
        Testing::Step(scene, 0.25f, 4);
        EXPECT_EQ(hits, expected[i]);
        EXPECT_EQ(before - player.health->HP_float, perSecond[i]);
    }
    EXPECT_EQ(player.health->MaxHP_float - player.health->HP_float, 45);
    EXPECT_EQ(enemy.health->MaxHP_float - enemy.health->HP_float, 45);
}

TEST_F(BattleManagerTest, OvertimeIsBufferDamageThatShieldsAbsorbAndSpikesIgnore) {
    player.mana->StopRegenMP();
    battle->BattleInit().Forget();
    ASSERT_GT(TickUntil(BattleState::Battle), 0);
    // Set only once the fight is running, because the battle start clears buff layers and would
    // wipe the spikes.
    player.shield->Shield_float = 5;
    player.character->_SpikeBuff.Count = 10;
    Testing::Step(scene, 0.25f, 4 * 32);  // through second 32: 1 + 3 + 7 each
    EXPECT_EQ(player.shield->Shield_float, 0);
    // Of the 11 points the shield takes the first 5 and health the other 6, which leaves 94. The
    // opponent loses exactly its own 11; a reflecting spike buff would have taken more.
    EXPECT_EQ(player.health->HP_float, 100 - (11 - 5));
    EXPECT_EQ(enemy.health->HP_float, 100 - 11) << "no reflection";
}

TEST_F(BattleManagerTest, TheFirstDeathDecidesAndATieIsALoss) {
    struct Case {
        const char* name;
        float playerHp;
        float enemyHp;
        BattleState result;
        int wins, losses, lives;
        const char* screen;
    };
    // A run starts with 5 lives, and only a loss costs one. With 10 health a fighter has taken 1 +
    // 3 = 4 after second 31 and falls to the last hit of second 32 (4 + 2 + 2 + 3 = 11). With 30
    // it stands at 24 after second 33 and falls to the second hit of 4 in second 34. In the tie
    // the player is hit first, so its death is the one that counts.
    const Case cases[] = {
        {"tie", 10, 10, BattleState::Lost, 0, 1, 4, "BattleEndUI"},
        {"player stronger", 30, 10, BattleState::Won, 1, 0, 5, "BattleEndUI"},
        {"player weaker", 10, 30, BattleState::Lost, 0, 1, 4, "BattleEndUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleScene s;
        s.player.health->MaxHP_float = c.playerHp;
        s.saves->defaultEnemy_PlayerSaveData.HP = c.enemyHp;
        s.battle->BattleInit().Forget();
        // A faster scale shortens the run, and it also gives the later check something to prove:
        // the end of the battle must put the scale back to 1.
        s.battle->SetTimeScale(2);
        const int frames = s.TickUntil(c.result);
        ASSERT_GT(frames, 0);
        Testing::Step(s.scene, 0.25f, 40);  // the other may fall later: it changes nothing
        EXPECT_EQ(s.states, (Journal{"Started", "Battle", BattleScene::Name(c.result)}));
        EXPECT_EQ(s.game->winCount, c.wins);
        EXPECT_EQ(s.game->loseCount, c.losses);
        EXPECT_EQ(s.game->playerLives, c.lives);
        EXPECT_EQ(s.Opens(c.screen), 1);
        EXPECT_EQ(s.Opens("GameEndUI"), 0);
        EXPECT_EQ(s.scene.clock().TimeScale(), 1);
        EXPECT_TRUE(s.log.Contains(Level::Info, "Time scale set to: 1"));
        EXPECT_TRUE(s.log.Contains(Level::Info, c.result == BattleState::Won ? "我赢了" : "输了"));
    }
}

TEST_F(BattleManagerTest, ABothFallingOvertimeStepIsLostEvenThoughTheOpponentDiesToo) {
    player.health->MaxHP_float = 10;
    saves->defaultEnemy_PlayerSaveData.HP = 10;
    battle->BattleInit().Forget();
    ASSERT_GT(TickUntil(BattleState::Lost), 0);
    // Lets the opponent's half of the deciding step and anything that follows it take effect. The
    // checks then show a truly dead opponent beside a result that stays Lost, with no win counted.
    Testing::Step(scene, 0.25f, 8);
    EXPECT_FALSE(enemy.health->IsActive_bool) << "the opponent fell in the same step";
    EXPECT_EQ(enemy.character->_CharacterStatus, CharacterStatus::Died);
    EXPECT_EQ(battle->currentBattleState, BattleState::Lost);
    EXPECT_EQ(game->winCount, 0);
}

TEST_F(BattleManagerTest, ASecondBattlePressIsIgnored) {
    battle->BattleInit().Forget();
    battle->BattleInit().Forget();
    EXPECT_EQ(states, (Journal{"Started"}));
    EXPECT_EQ(cloud->Calls(), 2) << "one upload and one query";
    // Writes the field directly instead of going through ChangeBattleState, so nothing is
    // announced and the journal still shows only the one Started. Together with the second press
    // above, this covers four states in which a start must be refused without touching the cloud.
    for (BattleState s : {BattleState::MainUI, BattleState::Battle, BattleState::Won}) {
        battle->currentBattleState = s;
        battle->BattleInit().Forget();
    }
    EXPECT_EQ(cloud->Calls(), 2);
    EXPECT_EQ(states, (Journal{"Started"}));
}

TEST_F(BattleManagerTest, TheSixthLossOfARunOpensTheEndOfRun) {
    game->ResetGame();
    for (int battleNo = 1; battleNo <= 6; ++battleNo) {
        SCOPED_TRACE(battleNo);
        battle->BattleInit().Forget();
        ASSERT_GT(TickUntil(BattleState::Battle), 0);
        player.health->Damage(1000, DamageType::Normal);
        EXPECT_EQ(battle->currentBattleState, BattleState::Lost);
        EXPECT_EQ(game->loseCount, battleNo);
        // Lives run from 4 after the first loss to 0 after the fifth and -1 after the sixth. The
        // run therefore goes on at 0 lives and ends only when the count drops below it, which is
        // when GameEndUI opens in place of BattleEndUI.
        EXPECT_EQ(game->playerLives, 5 - battleNo);
        EXPECT_EQ(Opens("BattleEndUI"), std::min(battleNo, 5));
        EXPECT_EQ(Opens("GameEndUI"), battleNo == 6 ? 1 : 0);
        // Back to the shop, since a start is ignored while a battle result is still the current
        // state; without this the second round would never reach Battle.
        battle->Close();
    }
}

TEST_F(BattleManagerTest, CloseReturnsToTheShopWithTheOpponentHiddenAndItsGridEmpty) {
    battle->BattleInit().Forget();
    ASSERT_GT(TickUntil(BattleState::Battle), 0);
    // Items the opponent's grid holds by now (its record's items, once they load).
    Platform::GameObject* sword = scene.CreateObject("Sword");
    // The item is entered by hand in the three places that refer to one another: its owner, the
    // inventory's list and a grid slot. Close has to undo all three, or a later battle would find
    // a slot taken by an item that is gone.
    auto* item = sword->AddComponent<Item>();
    item->Owner = enemy.inventory;
    enemy.inventory->ToolItems.emplace_back(item);
    enemy.inventory->Slots[1][2].IsEmpty = false;
    enemy.inventory->Slots[1][2].Tool_Item = item;
    player.character->AddBuff(3, 2);
    enemy.health->Damage(1000, DamageType::Normal);
    ASSERT_EQ(battle->currentBattleState, BattleState::Won);

    states.clear();
    log.Clear();
    battle->Close();
    EXPECT_EQ(states, (Journal{"Store"}));
    EXPECT_FALSE(enemy.object->activeSelf());
    EXPECT_TRUE(enemy.inventory->ToolItems.empty());
    EXPECT_TRUE(enemy.inventory->Slots[1][2].IsEmpty);
    // The item can still be read here because its object is destroyed only with the next tick; the
    // link to its owner is already cut.
    EXPECT_FALSE(item->Owner.Get());
    EXPECT_EQ(log.Count(Level::Info, "All items destroyed and inventory cleared."), 3)
        << "the player's grid twice (saved, then reloaded), the opponent's once";
    // Taken before the tick, while the raw pointer is still valid. The reference turns null once
    // the object is destroyed, which the raw pointer could not show.
    Platform::Ref<Platform::GameObject> swordRef = sword;
    scene.Tick(0.25f);
    EXPECT_FALSE(swordRef.Get());
    EXPECT_EQ(player.character->_FateLuckBuff.Count, 2) << "layers stay until the next battle start";
    // And the next battle can start.
    battle->BattleInit().Forget();
    EXPECT_EQ(battle->currentBattleState, BattleState::Started);
    EXPECT_EQ(player.character->_FateLuckBuff.Count, 0);
}

TEST_F(BattleManagerTest, TheTimeScaleRefusesNegativeValues) {
    struct Case {
        float scale;
        bool accepted;
        const char* logged;
    };
    // Zero is accepted and stops game time. NaN has a row of its own because every ordering
    // comparison with it is false: a plain "less than zero" test would let it through.
    const Case cases[] = {
        {2, true, "Time scale set to: 2"},
        {0.5f, true, "Time scale set to: 0.5"},
        {1.f / 3, true, "Time scale set to: 0.3333333"},  // seven significant digits, as the game shows
        {0, true, "Time scale set to: 0"},
        {-1, false, "Time scale must be a non-negative value."},
        {std::nanf(""), false, "Time scale must be a non-negative value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // A known scale other than any in the table, so that a refused value can be recognised by
        // the 3 still being in place. The log is cleared afterwards so that this call's own line
        // is not counted.
        battle->SetTimeScale(3);
        log.Clear();
        battle->SetTimeScale(c.scale);
        EXPECT_EQ(scene.clock().TimeScale(), c.accepted ? c.scale : 3);
        EXPECT_EQ(log.Count(c.accepted ? Level::Info : Level::Error, c.logged), 1);
    }
}

TEST_F(BattleManagerTest, TheOpponentIsTheDownloadedSnapshotOrElseTheDefault) {
    PlayerSaveData snapshot;
    snapshot.CharacterType = 0;
    snapshot.PlayerName = "路人";
    snapshot.Money = 5;
    snapshot.HP = 50;
    snapshot.Mp = 6;
    // A type outside the known models has to be refused as a whole: the opponent's name and health
    // then come from the default, not only its type.
    PlayerSaveData badType = snapshot;
    badType.CharacterType = 9;
    struct Case {
        const char* name;
        std::optional<PlayerSaveData> stored;
        int failures;  // the first calls that fail: the upload, then the query
        const char* enemyName;
        float enemyMaxHp;
    };
    // Failures are used up in call order. One failure hits the upload only, and the query still
    // delivers the snapshot; it takes two to lose the opponent and fall back on the default.
    const Case cases[] = {
        {"no snapshot of the round", std::nullopt, 0, "守关者", 100}, {"a snapshot", snapshot, 0, "路人", 50},
        {"a snapshot of an unknown type", badType, 0, "守关者", 100}, {"a failing upload", snapshot, 1, "路人", 50},
        {"a failing upload and query", snapshot, 2, "守关者", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleScene s;
        std::string stored;
        if (c.stored) {
            stored = EncodePlayerSaveData(*c.stored);
            s.cloud->Objects().push_back({0, stored, s.game->currentRound, {"someone", "路人"}});
        }
        for (int i = 0; i < c.failures; ++i) s.cloud->FailNext({503, "offline"});
        s.battle->BattleInit().Forget();
        EXPECT_GT(s.TickUntil(BattleState::Battle), 0) << "the start never sticks in Started";
        EXPECT_EQ(s.enemy.character->CharacterName, c.enemyName);
        EXPECT_EQ(s.enemy.health->MaxHP_float, c.enemyMaxHp);
        EXPECT_EQ(s.enemy.health->HP_float, c.enemyMaxHp);
        EXPECT_EQ(s.saves->Enemy_PlayerSaveData.PlayerName, c.enemyName);
        // This holds the downloaded text as it came, even when the record in it is then refused
        // for its type. Only a missing snapshot or a failed query leaves "NOT".
        EXPECT_EQ(s.saves->str, c.failures < 2 && c.stored ? stored : "NOT");
        EXPECT_TRUE(s.enemy.typeModels[s.enemy.character->CharacterType]->activeSelf());
        // The scene's default opponent is never the record the battle holds.
        s.saves->Enemy_PlayerSaveData.Money = 999;
        EXPECT_EQ(s.saves->defaultEnemy_PlayerSaveData.Money, 30);
    }
}

TEST_F(BattleManagerTest, ADownloadOutlivesTheCloudReplacedWhileItWaits) {
    PlayerSaveData snapshot;
    snapshot.CharacterType = 0;
    snapshot.PlayerName = "路人";
    snapshot.HP = 50;
    BattleScene s;
    s.cloud->Objects().push_back({0, EncodePlayerSaveData(snapshot), s.game->currentRound, {"someone", ""}});
    s.cloud->HoldAnswers(3);
    s.battle->BattleInit().Forget();
    s.platform->UseCloud(std::make_shared<Platform::Cloud::FakeCloudService>());
    // Drops the test's own reference as well, so that only the waiting download can keep the old
    // service alive. The snapshot exists in that old service alone, so the opponent's name below
    // proves that its answer arrived and was used.
    s.cloud.reset();
    EXPECT_GT(s.TickUntil(BattleState::Battle), 0);
    EXPECT_EQ(s.enemy.character->CharacterName, "路人");
    EXPECT_EQ(s.enemy.health->MaxHP_float, 50);
}

TEST_F(BattleManagerTest, AStartWhoseShopWasLeftDuringTheDownloadStopsCleanly) {
    // Holds are queued before the start because the calls take them in order as they are made, and
    // BattleInit makes both calls at once.
    cloud->HoldNext(1);   // the upload
    cloud->HoldNext(10);  // the query
    int battleStarts = 0;
    player.character->BattleStart.Add([&] { ++battleStarts; });
    battle->BattleInit().Forget();
    Testing::Step(scene, 0.25f, 3);
    battle->ChangeBattleState(BattleState::MainUI);  // back to the main menu
    // Gives the held answer time to come in. It then finds the state no longer Started and must do
    // nothing but log: no events, no opponent, no screen.
    Testing::Step(scene, 0.25f, 20);

    EXPECT_EQ(battle->currentBattleState, BattleState::MainUI);
    EXPECT_EQ(battleStarts, 0);
    EXPECT_FALSE(enemy.object->activeSelf());
    EXPECT_TRUE(enemy.inventory->ToolItems.empty() && enemy.inventory->BackPackItems.empty());
    EXPECT_EQ(Opens("BattleUI"), 0);
    EXPECT_TRUE(log.Contains(Level::Info, "battle start dropped"));
    // The player can still be killed outside a battle, and that must not count as a loss. The
    // listener that counts it belongs to a start that went through.
    player.health->Damage(1000, DamageType::Normal);
    EXPECT_EQ(game->loseCount, 0) << "no death listener was added";
}

TEST_F(BattleManagerTest, AStartOvertakenByANewerOneLeavesTheFightToIt) {
    struct Case {
        const char* name;
        bool olderAnswersFirst;
    };
    for (const Case c : {Case{"the older download answers first", true}, Case{"it answers last", false}}) {
        SCOPED_TRACE(c.name);
        BattleScene s;
        // Copied from the default record so that the type and the other fields stay valid; only
        // the name and health tell the two opponents apart.
        PlayerSaveData older = s.saves->defaultEnemy_PlayerSaveData;
        older.PlayerName = "旧对手";
        older.HP = 70;
        PlayerSaveData newer = older;
        newer.PlayerName = "新对手";
        newer.HP = 90;
        const int round = s.game->currentRound;
        int battleStarts = 0;
        s.player.character->BattleStart.Add([&] { ++battleStarts; });
        // Each start uploads, then queries; the query reads the store as it is at the call.
        s.cloud->HoldNext(1);
        s.cloud->HoldNext(c.olderAnswersFirst ? 2 : 40);
        s.cloud->Objects() = {{0, EncodePlayerSaveData(older), round, {"someone", ""}}};
        s.battle->BattleInit().Forget();
        // Goes to the menu and back to the shop because a second start is ignored while the state
        // is Started. Afterwards the state is Started once more, so the older start cannot tell
        // from the state alone that it has been overtaken; it has to be told apart from the newer
        // one.
        s.battle->ChangeBattleState(BattleState::MainUI);
        s.battle->ChangeBattleState(BattleState::Store);
        s.cloud->HoldNext(1);
        s.cloud->HoldNext(c.olderAnswersFirst ? 12 : 2);
        s.cloud->Objects() = {{0, EncodePlayerSaveData(newer), round, {"someone", ""}}};
        s.battle->BattleInit().Forget();
        // Both starts have made both of their calls before any tick, so the query does not wait
        // for the held upload.
        ASSERT_EQ(s.cloud->Calls(), 4);

        if (c.olderAnswersFirst) {
            // By now the older answer has come while the newer one is still held. The state has to
            // stay Started with no BattleStart raised, as the stale start must not begin the
            // fight.
            Testing::Step(s.scene, 0.25f, 4);
            EXPECT_EQ(s.battle->currentBattleState, BattleState::Started);
            EXPECT_EQ(battleStarts, 0);
            EXPECT_GT(s.TickUntil(BattleState::Battle), 0);
        } else {
            EXPECT_GT(s.TickUntil(BattleState::Battle), 0);
            // Runs on into the fight so that the older answer, held much longer, arrives in the
            // middle of it. These 10 s end well before overtime, so nothing else changes the
            // opponent meanwhile.
            Testing::Step(s.scene, 0.25f, 40);
        }
        EXPECT_EQ(battleStarts, 1);
        // The stale answer never reaches the opponent, not even during the fight.
        EXPECT_EQ(s.enemy.character->CharacterName, "新对手");
        EXPECT_EQ(s.enemy.health->MaxHP_float, 90);
        EXPECT_EQ(s.saves->Enemy_PlayerSaveData.PlayerName, "新对手");
        // Kills the player once. Had both starts added their death listener, this single death
        // would count as two losses.
        s.player.health->Damage(1000, DamageType::Normal);
        EXPECT_EQ(s.game->loseCount, 1) << "one death listener";
    }
}

TEST_F(BattleManagerTest, BuffTicksWaitForTheFightAndRunEveryTwoSeconds) {
    player.mana->StopRegenMP();
    // A battle-start skill poisons the opponent while the state is still Started.
    player.character->BattleStart.Add([&] { enemy.character->AddBuff(9, 1); });
    battle->BattleInit().Forget();
    ASSERT_EQ(TickUntil(BattleState::Battle), 10) << "a frame for the cloud's answer, then 2100 ms";
    EXPECT_EQ(enemy.health->HP_float, 100) << "no tick during the 2100 ms";
    // Seven frames are 1.75 s, just short of a tick; the eighth completes 2 s and one layer of
    // poison takes 2 health, and eight more frames take another 2. The interval is thus counted
    // from the start of the fight, not from when the poison was added.
    Testing::Step(scene, 0.25f, 7);
    EXPECT_EQ(enemy.health->HP_float, 100);
    Testing::Step(scene, 0.25f, 1);
    EXPECT_EQ(enemy.health->HP_float, 98);
    Testing::Step(scene, 0.25f, 8);
    EXPECT_EQ(enemy.health->HP_float, 96);
}

TEST_F(BattleManagerTest, TheNicknameListHoldsThirtyNamesInItsOrder) {
    scene.Tick(0.25f);  // fills the list before the first frame's updates
    EXPECT_EQ(log.Count(Level::Info, "随机生成的网名是: "), 1);
    // The first, a middle and the last key, which pins both ends of the range 0 to 29 and the
    // order between them.
    const std::pair<int, const char*> cases[] = {{0, "流星追梦者"}, {9, "风中的旅人"}, {29, "星辰海洋"}};
    for (const auto& [key, name] : cases) {
        // Fixes the outcome of the next random draw. It has to follow the tick above, in which a
        // name is already drawn and logged.
        scene.random().Script(key);
        EXPECT_EQ(battle->GetRandomUsername(), name);
    }
}

}  // namespace
}  // namespace Velk::Engine
