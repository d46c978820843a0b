// Played as a new user would: two runs in a row on one machine, one profile, the local store.
#include "support/battle_scene.hpp"

#include "config/tables.hpp"
#include "game/ghost_snapshots.hpp"
#include "platform/cloud/local_cloud_service.hpp"
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

using Testing::BattleScene;

/// One battle start of round 1 with `backpack` in the player's grid; the opponent's name.
std::string PlayRoundOne(BattleScene& run, const std::string& name, const std::vector<SaveItemData>& backpack) {
    // Signed in as the game does: the login screen's button, the profile of the data folder.
    run.platform->tdsUser.reset();
    run.ui->OpenBackGroudUI<LoginUI>(nullptr, "Login");
    run.platform->LoginAsync().Forget();
    for (int i = 0; i < 5 && !run.platform->tdsUser; ++i) run.scene.Tick(1.f / 60);
    EXPECT_TRUE(run.platform->tdsUser);
    run.player.character->SetCharacterName(name);
    for (const SaveItemData& item : backpack) EXPECT_NE(run.player.inventory->PlaceSavedItem(item), nullptr);
    run.game->currentRound = 1;
    run.battle->BattleInit().Forget();
    EXPECT_GT(run.TickUntil(BattleState::Battle), 0);
    return run.enemy.character->CharacterName;
}

TEST(NewUserRunsTest, TheSecondRunsFirstRoundCanMeetTheFirstRunsRoundOneBackpack) {
    const std::filesystem::path dir = TestSupport::UniqueTempPath("two-runs");
    TestSupport::EnvGuard env;
    env.Set("QUILLMOOR_DATA_DIR", dir.c_str());
    Cfg::C::CItem::UnInit();
    const std::vector<SaveItemData> firstBackpack = {{1002, 0, {2, 2, 0}}, {1001, 1, {2, 2, 0}}};

    std::string profile;
    {
        BattleScene run;
        run.platform->UseCloud(nullptr);  // the store in the data folder, made on first use
        const std::string met = PlayRoundOne(run, "第一局", firstBackpack);
        EXPECT_TRUE(met == "流星追梦者" || met == "第一局") << "a round-1 ghost, or the run's own upload: " << met;
        profile = run.platform->tdsUser->objectId;
    }
    ASSERT_TRUE(std::filesystem::exists(Platform::Cloud::LocalCloudService::DefaultFile()));

    // The second run picks among round 1's snapshots at random; fixed seeds keep the test repeatable.
    bool metFirstRun = false;
    for (std::uint32_t seed = 0; seed < 32 && !metFirstRun; ++seed) {
        SCOPED_TRACE(seed);
        BattleScene run;
        run.platform->UseCloud(std::make_shared<Platform::Cloud::LocalCloudService>(
            Platform::Cloud::LocalCloudService::DefaultFile(), GhostSnapshots, seed));
        if (PlayRoundOne(run, "第二局", {{1002, 0, {0, 0, 0}}}) != "第一局") continue;
        metFirstRun = true;
        EXPECT_EQ(run.platform->tdsUser->objectId, profile) << "the same profile";
        EXPECT_EQ(run.saves->SaveInventory(*run.enemy.inventory), firstBackpack);
    }
    EXPECT_TRUE(metFirstRun);
    Cfg::C::CItem::UnInit();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Velk::Engine
