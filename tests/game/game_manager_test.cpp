/*
 * Runs the game manager in a scripted battle scene and checks what its start sets up, how much
 * gold a new round pays and when the score reaches the store. The tests enable the manager or
 * start rounds directly, step the scene by hand where needed, then read the fighters, the log and
 * the saved value. A stored score has to be in place before the manager is enabled, because its
 * start reads it. Two small components, a spinner and a pointer logger, are tested in scenes of
 * their own.
 */
#include "game/rank_manager.hpp"
#include "game/rotate.hpp"
#include "game/velk_test.hpp"
#include "platform/grid/tilemap.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "support/stand_in_screens.hpp"
#include "toolkit/super_save_data.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {

namespace {

using Testing::BattleScene;
using Testing::Journal;
using Velk::Tool::SuperSaveData;

class GameManagerTest : public ::testing::Test, public BattleScene {};

TEST_F(GameManagerTest, TheStartOpensTheLoginScreenSetsUpTheFightersAndReadsTheScore) {
    SuperSaveData::Set<int>("Rank", 37);
    scene.CreateObject("RankManager")->AddComponent<RankManager>();
    // Switched on here so that finding it inactive below shows that the start switched it off.
    enemy.object->SetActive(true);
    game->SetEnabled(true);
    scene.Tick(1.f / 60);
    EXPECT_EQ(Opens("LoginUI"), 1);
    EXPECT_EQ(states, (Journal{"MainUI"}));
    EXPECT_FALSE(enemy.object->activeSelf());
    EXPECT_EQ(game->Rank, 37);
    // The realm is logged once, that of the stored score (score 0 would read 凡人境 - 入门).
    EXPECT_EQ(log.Count(Platform::Log::Level::Info, "当前段位: "), 1);
    // Together with the count of the bare prefix, this shows that the single realm line is the one
    // for 37.
    EXPECT_EQ(log.Count(Platform::Log::Level::Info, "当前段位: 凡人境 - 见习"), 1);
}

TEST_F(GameManagerTest, AMissingScoreReadsZero) {
    // A leftover 5 tells a score read as 0 apart from one that was not read.
    game->Rank = 5;
    game->SetEnabled(true);
    scene.Tick(1.f / 60);
    EXPECT_EQ(game->Rank, 0);
}

TEST_F(GameManagerTest, RoundsGive12GoldThroughRound13Then18) {
    game->ResetGame();
    Journal heard;
    // Both listeners note currentRound as it stands when they are called, which makes the order of
    // payment and increment visible.
    player.character->MoneyChange.Add([&] { heard.push_back(fmt::format("money in {}", game->currentRound)); });
    game->RoundChange.Add([&] { heard.push_back(fmt::format("round {}", game->currentRound)); });
    for (int round = 1; round <= 15; ++round) {
        SCOPED_TRACE(round);
        const int before = player.character->Money;
        game->StartNewRound();
        EXPECT_EQ(game->currentRound, round);
        // The pay depends on the round being left: entering round 13 pays
        // CalculateGoldForRound(12), which is 12, and entering round 14 pays
        // CalculateGoldForRound(13), which is 18.
        EXPECT_EQ(player.character->Money - before, round <= 13 ? 12 : 18);
    }
    EXPECT_EQ(heard[0], "money in 0") << "the gold comes before the increment";
    EXPECT_EQ(heard[1], "round 1");
    EXPECT_EQ(game->CalculateGoldForRound(12), 12);
    EXPECT_EQ(game->CalculateGoldForRound(13), 18);

    // A reset during a long run starts again at 12.
    game->ResetGame();
    const int before = player.character->Money;
    game->StartNewRound();
    EXPECT_EQ(game->currentRound, 1);
    EXPECT_EQ(player.character->Money - before, 12);
}

TEST_F(GameManagerTest, EveryRoundStartWritesTheScore) {
    game->Rank = 42;
    game->StartNewRound();
    store.Restart();
    EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 42);

    // Unchanged, it is still written: the file is rewritten with the same score.
    std::filesystem::remove(SuperSaveData::FileFullName());
    game->StartNewRound();
    store.Restart();
    EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 42);

    // A score changed at a run's end reaches the store only at the next round start.
    game->Rank = 50;
    store.Restart();
    EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 42);
}

TEST_F(GameManagerTest, AFailedScoreWriteIsLoggedAndTheRoundStillStarts) {
    // A folder with something in it now stands at the store's path, so a file cannot be written or
    // moved there.
    std::filesystem::create_directories(SuperSaveData::FileFullName() / "blocker");
    game->StartNewRound();
    EXPECT_EQ(game->currentRound, 2);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "the store was not saved"));
}

TEST(Rotate, SpinsAbout100DegreesPerSecondOfGameTimeAboutTheVerticalAxis) {
    Platform::Scene scene;
    Platform::GameObject* object = scene.CreateObject("Spinner");
    object->transform().SetLocalRotation(30);
    auto* rotate = object->AddComponent<Rotate>();
    scene.Tick(0.25f);
    scene.clock().SetTimeScale(2);
    scene.Tick(0.25f);
    // 0.25 s at normal speed turns 25 degrees and 0.25 s at time scale 2 turns 50, which makes 75.
    // The starting 30 sits in z and does not count towards y.
    EXPECT_FLOAT_EQ(rotate->Angle().y, 75);
    EXPECT_EQ(rotate->Angle().z, 30) << "the other angles are kept";
    EXPECT_EQ(object->transform().LocalRotation(), 30);
}

// Only the frame in which the button goes down logs, with the cell under the pointer.
TEST(VelkTest, LogsTheCellUnderThePointerWhenThePrimaryButtonGoesDown) {
    Platform::Log::Capture log;
    Platform::Scene scene;
    Platform::ScriptedInput script;
    Platform::Input input(scene, script);
    auto* camera = scene.CreateObject("Main Camera")->AddComponent<Platform::Camera>();
    camera->transform().SetLocalPosition({0, 0, -10});
    auto* map = scene.CreateObject("Grid")->AddComponent<Platform::Tilemap>();
    scene.CreateObject("Check")->AddComponent<VelkTest>()->tilemap = map;

    const Platform::Vec3 at{2.5f, -1.5f, 0};
    // The pointer position is derived from a world point and the expected cell from the map, so
    // the test fixes neither the camera's scale nor the cell size.
    const Platform::Vec2 screen = camera->WorldToScreenPoint(at);
    const Platform::Vec3Int cell = map->WorldToCell(at);
    // One entry a frame: up, down, still held, then a different button. Only the second frame is a
    // press of the primary button, hence one log line from four ticks.
    script.Push({.touches = {}, .mousePosition = screen, .mouseButtons = 0});
    script.Push({.touches = {}, .mousePosition = screen, .mouseButtons = 1});
    script.Push({.touches = {}, .mousePosition = screen, .mouseButtons = 1});
    script.Push({.touches = {}, .mousePosition = screen, .mouseButtons = 2});
    for (int i = 0; i < 4; ++i) scene.Tick(1.f / 60);
    EXPECT_EQ(log.Count(Platform::Log::Level::Info, "TileMap Coordinates: "), 1);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Info,
                             fmt::format("TileMap Coordinates: ({}, {}, {})", cell.x, cell.y, cell.z)));
}

}  // namespace
}  // namespace Velk::Engine
