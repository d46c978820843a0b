// The ghosts a new store starts with are real backpacks of the shipped items.
#include "game/ghost_snapshots.hpp"

#include "game/opponent_record_check.hpp"
#include "game/player_save_text.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/core/files.hpp"
#include "support/env_guard.hpp"
#include "support/item_fixture.hpp"
#include "support/temp_path.hpp"
#include "support/tick_until_done.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace Velk::Engine {
namespace {

using GhostSnapshotsTest = Testing::ShippedItems;

TEST_F(GhostSnapshotsTest, EveryRoundFromOneToFortyHasAGhostThatPassesTheChecksAndPlacesWhole) {
    Testing::Fighter a = Testing::BuildFighter(scene, {.name = "A"});
    Testing::Fighter b = Testing::BuildFighter(scene, {.name = "B"});
    const std::vector<PlayerSaveData> records = GhostRecords();
    std::set<int> rounds;
    std::set<std::pair<int, int>> roundsAndTypes;
    for (const PlayerSaveData& r : records) {
        SCOPED_TRACE(r.Rounds);
        rounds.insert(r.Rounds);
        roundsAndTypes.insert({r.Rounds, r.CharacterType});
        // The check gives back a mended copy or nothing. A result equal to the input means that
        // nothing in the ghost had to be reordered, turned or renamed.
        const auto checked = CheckOpponentRecord(r, true, *a.character, *b.character, *grid);
        ASSERT_TRUE(checked);
        EXPECT_EQ(*checked, r) << "already in the form a download is mended to";
        // One grid serves all the records, so items left from the previous ghost would take cells
        // this one needs.
        grid->ClearAndDestroyAllItems();
        for (const SaveItemData& item : r.data) EXPECT_NE(grid->PlaceSavedItem(item), nullptr) << item.ItemID;
        EXPECT_EQ(grid->BackPackItems.size() + grid->ToolItems.size(), r.data.size());
    }
    std::set<int> expected;
    for (int round = 1; round <= kLastGhostRound; ++round) expected.insert(round);
    EXPECT_EQ(rounds, expected);
    EXPECT_GE(kLastGhostRound, 40) << "every round a long run reaches";
    EXPECT_EQ(records.size(), 2 * rounds.size()) << "one ghost a round and character type";
    // As many distinct pairs as records means that no round lists the same character type twice:
    // forty rounds need 80 records and 80 pairs.
    EXPECT_EQ(roundsAndTypes.size(), records.size());
    EXPECT_FALSE(log.Contains(Platform::Log::Level::Warning, ""));

    // The seeds keep the order of the records, so the two lists can be compared index by index.
    const auto seeds = GhostSnapshots();
    ASSERT_EQ(seeds.size(), records.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        EXPECT_EQ(seeds[i].Round, records[i].Rounds);
        EXPECT_EQ(DecodePlayerSaveData(seeds[i].data), records[i]);
        EXPECT_EQ(seeds[i].owner.nickname, records[i].PlayerName);
    }
}

TEST(GhostStoreTest, ANewLocalStoreAnswersEachSeededRoundWithItsGhost) {
    const std::filesystem::path dir = TestSupport::UniqueTempPath("ghost-store");
    TestSupport::EnvGuard env;
    env.Set("QUILLMOOR_DATA_DIR", dir.c_str());
    Platform::Log::Capture log;
    {
        // The scene and its manager are destroyed at the end of this block, before the same
        // database file is opened again below.
        Platform::Scene scene;
        auto* manager = scene.CreateObject("TapTapLoginManager")->AddComponent<TapTapLoginManager>();
        manager->OpenLocalCloud(dir / "cloud.db");
        // Goes one round past the last ghost to see the answer for a round that has no snapshot.
        for (int round = 1; round <= kLastGhostRound + 1; ++round) {
            SCOPED_TRACE(round);
            Platform::Task<std::string> answer = manager->GetGameData(0, 10, round);
            ASSERT_GT(TestSupport::TickUntilDone(scene, answer), 0);
            if (round == kLastGhostRound + 1) {
                EXPECT_EQ(answer.Result(), "NOT") << "later rounds wait for players";
                continue;
            }
            const auto record = DecodePlayerSaveData(answer.Result().value_or(""));
            ASSERT_TRUE(record);
            // The round inside the decoded record is compared too, so a ghost filed under the
            // wrong round fails.
            EXPECT_EQ(record->Rounds, round);
        }
    }
    // Opened again on the same file, the store shows what was kept on disk: three accounts, each
    // marked as a seed, so asking for ghosts added no player.
    Platform::Cloud::LocalCloudService store(dir / "cloud.db");
    const auto users = store.Users();
    ASSERT_EQ(users.size(), 3u);
    for (const auto& [id, nickname, isSeed] : users) EXPECT_TRUE(isSeed) << id;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Velk::Engine
