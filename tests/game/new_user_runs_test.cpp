// Played as a new user would: runs in a row on one machine, one profile, the local store.
#include "support/stand_in_screens.hpp"

#include "config/tables.hpp"
#include "game/ghost_snapshots.hpp"
#include "platform/cloud/local_cloud_service.hpp"
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Velk::Engine {
namespace {

using Testing::BattleScene;

/// The first round after the seeded ones: only players' snapshots answer it.
constexpr int kUnseededRound = 41;

/// Signed in as the game does: the login screen's button, the profile of the data folder. The
/// store answers from its worker thread: frames with a short real pause between them.
void SignIn(BattleScene& run) {
    run.platform->tdsUser.reset();
    run.ui->OpenBackGroudUI<LoginUI>(nullptr, "Login");
    run.platform->LoginAsync().Forget();
    for (int i = 0; i < 20000 && !run.platform->tdsUser; ++i) {
        run.scene.Tick(1.f / 60);
        if (!run.platform->tdsUser) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(run.platform->tdsUser);
}

/// One battle start of `round` with `backpack` in the player's grid; the opponent's name.
std::string PlayRound(BattleScene& run, int round, const std::string& name, const std::vector<SaveItemData>& backpack) {
    SignIn(run);
    run.player.character->SetCharacterName(name);
    for (const SaveItemData& item : backpack) EXPECT_NE(run.player.inventory->PlaceSavedItem(item), nullptr);
    run.game->currentRound = round;
    run.battle->BattleInit().Forget();
    // The store answers from its worker thread: frames with a short real pause between them.
    bool started = false;
    for (int i = 0; i < 20000 && !started; ++i) {
        run.scene.Tick(0.25f);
        started = run.battle->currentBattleState == BattleState::Battle;
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(started);
    return run.enemy.character->CharacterName;
}

std::shared_ptr<Platform::Cloud::LocalCloudService> Store(std::uint32_t seed) {
    return std::make_shared<Platform::Cloud::LocalCloudService>(Platform::Cloud::LocalCloudService::DefaultFile(),
                                                                GhostSnapshots, seed);
}

TEST(NewUserRunsTest, ARunMeetsOtherPlayersFirstThenItsEarlierRunsAndItselfOnlyWhenNothingElseIsThere) {
    const std::filesystem::path dir = TestSupport::UniqueTempPath("two-runs");
    TestSupport::EnvGuard env;
    env.Set("QUILLMOOR_DATA_DIR", dir.c_str());
    Cfg::C::CItem::UnInit();
    const std::vector<SaveItemData> firstBackpack = {{1002, 0, {2, 2, 0}}, {1001, 1, {2, 2, 0}}};

    std::string profile;
    {
        BattleScene run;
        run.platform->UseCloud(nullptr);  // the store in the data folder, made on first use
        EXPECT_EQ(PlayRound(run, kUnseededRound, "第一局", firstBackpack), "第一局")
            << "nobody else has reached the round: the run's own upload is all there is";
        profile = run.platform->tdsUser->objectId;
    }
    ASSERT_TRUE(std::filesystem::exists(Platform::Cloud::LocalCloudService::DefaultFile()));

    {
        BattleScene run;
        run.platform->UseCloud(Store(0));
        EXPECT_EQ(PlayRound(run, kUnseededRound, "第二局", {{1002, 0, {0, 0, 0}}}), "第一局")
            << "the earlier run's backpack, not the one this run just saved";
        EXPECT_EQ(run.platform->tdsUser->objectId, profile) << "the same profile";
        EXPECT_EQ(run.saves->SaveInventory(*run.enemy.inventory), firstBackpack);
    }
    for (std::uint32_t seed = 0; seed < 4; ++seed) {
        SCOPED_TRACE(seed);
        BattleScene run;
        run.platform->UseCloud(Store(seed));
        EXPECT_EQ(PlayRound(run, 1, "第三局", {{1002, 0, {0, 0, 0}}}), "流星追梦者")
            << "the round's ghost before any of the player's own";
    }
    Cfg::C::CItem::UnInit();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Velk::Engine
