/*
 * Checks how a fighter is turned into a save record, how a record is applied to a fighter, and how
 * the record travels through the fake cloud when a battle starts. Snapshots are compared as whole
 * lists or decoded records. Loading is judged by the resulting fields and by the events it raises,
 * because some values are written silently. The battle test depends on the upload being started
 * before the query for an opponent.
 */
#include "support/stand_in_screens.hpp"

#include "game/player_save_text.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

using Testing::BattleScene;
using Testing::Journal;

class SaveLoadManagerTest : public ::testing::Test, public BattleScene {
protected:
    // Fills the item's fields directly and files it in the grid's bag or tool list by its type.
    // The snapshot is built from such lists, so no placement on the grid is needed.
    Item* AddItem(Inventory& grid, ItemType type, int id, int rotation, Vector3Int cell) {
        auto* item = scene.CreateObject(fmt::format("Item{}", id))->AddComponent<Item>();
        item->ItemID = id;
        item->_ItemType = type;
        item->RotationState_int = rotation;
        item->InventoryPos = cell;
        item->Owner = &grid;
        (type == ItemType::Backpack ? grid.BackPackItems : grid.ToolItems).emplace_back(item);
        return item;
    }
};

TEST_F(SaveLoadManagerTest, ASnapshotHoldsTheMaximaAndListsBagsBeforeTools) {
    // The tool is added first on purpose. It must still come last in the record, which shows that
    // bags precede tools whatever the order of adding.
    AddItem(*player.inventory, ItemType::Tool, 7, 1, {2, 3, 0});
    AddItem(*player.inventory, ItemType::Backpack, 1, 0, {0, 0, 0});
    AddItem(*player.inventory, ItemType::Backpack, 2, 3, {3, 1, 0});
    // Health and mana are set below their maxima, so the expected 100 and 10 can only be the
    // maxima.
    player.health->HP_float = 12;
    player.mana->MP_float = 2;
    player.character->Money = 44;
    player.character->CharacterType = 1;
    game->currentRound = 6;

    const PlayerSaveData record = saves->SavePlayerSaveData(*player.character);
    EXPECT_EQ(record.data, (std::vector<SaveItemData>{{1, 0, {0, 0, 0}}, {2, 3, {3, 1, 0}}, {7, 1, {2, 3, 0}}}));
    EXPECT_EQ(record.Money, 44);
    EXPECT_EQ(record.HP, 100) << "the maximum, not the current health";
    EXPECT_EQ(record.Mp, 10);
    EXPECT_EQ(record.Rounds, 6);
    EXPECT_EQ(record.PlayerName, "Player");
    EXPECT_EQ(record.CharacterType, 1);

    Platform::Scene empty;
    Testing::Fighter bare = Testing::BuildFighter(empty, {.name = "Bare"});
    bare.character->Init();
    EXPECT_TRUE(saves->SavePlayerSaveData(*bare.character).data.empty());
}

TEST_F(SaveLoadManagerTest, TheUploadIsStartedBeforeTheDownloadIsAwaited) {
    // Saves land at the call here, so a query that comes after the upload finds it.
    cloud->ApplySavesOnAnswer(false);
    player.character->Money = 17;
    game->currentRound = 3;
    game->Rank = 250;
    // Taken before the battle starts, as the value that the uploaded object must decode to.
    const PlayerSaveData uploaded = saves->SavePlayerSaveData(*player.character);
    // No frame runs between this call and the count below, so both requests must have been issued
    // within the call itself.
    battle->BattleInit().Forget();
    EXPECT_EQ(cloud->Calls(), 2) << "one save and one query, neither waited for yet";
    ASSERT_EQ(cloud->Objects().size(), 1u);
    const Platform::Cloud::RankData& object = cloud->Objects()[0];
    EXPECT_EQ(object.Rank, 250);
    EXPECT_EQ(object.Round, 3);
    EXPECT_EQ(object.tdsUser.objectId, platform->tdsUser->objectId);
    EXPECT_EQ(DecodePlayerSaveData(object.data), uploaded);

    ASSERT_GT(TickUntil(BattleState::Battle), 0);
    // The player's own upload was the one stored object, so the opponent is a copy of the player.
    // Had the query gone out first, it would have found nothing.
    EXPECT_EQ(enemy.character->CharacterName, "Player") << "the query met the upload it followed";
    EXPECT_EQ(enemy.character->Money, 17);
    EXPECT_EQ(saves->str, object.data);
}

TEST_F(SaveLoadManagerTest, PickingACharacterAppliesItsRecordWithoutTheName) {
    Journal events;
    // Regeneration is stopped so that the mana stays at exactly 5 and the later check can show
    // that loading leaves the current mana alone.
    player.mana->StopRegenMP();
    player.mana->MP_float = 5;
    // Starting from 30, the restore to the new maximum of 120 must announce a heal of 90.
    player.health->HP_float = 30;
    Testing::Listen(player, events);

    player.character->ChangeType(1);
    const Character& c = *player.character;
    EXPECT_EQ(c.CharacterType, 1);
    EXPECT_EQ(c.Money, 20);
    EXPECT_EQ(player.health->MaxHP_float, 120);
    EXPECT_EQ(player.health->HP_float, 120) << "a new record means full health";
    EXPECT_EQ(player.mana->MaxMP_float, 9);
    EXPECT_EQ(player.mana->MP_float, 5);
    EXPECT_EQ(c.CharacterName, "Player");
    EXPECT_TRUE(player.typeModels[1]->activeSelf());
    // The maximum is written silently; the restore announces the heal.
    EXPECT_EQ(events, (Journal{"AddHP(90)", "HealthChange(120,120)", "Resurrection_Event"}));
}

TEST_F(SaveLoadManagerTest, ResettingARunReloadsTheCurrentTypesRecord) {
    player.character->ChangeType(1);
    // The run's values are moved away from their starting state first, so each check after the
    // reset shows a real change, or for the score its absence.
    player.character->Money = 3;
    game->currentRound = 20;
    game->winCount = 4;
    game->loseCount = 2;
    game->playerLives = 3;
    game->Rank = 77;
    game->ResetGame();
    EXPECT_EQ(player.character->Money, 20);
    EXPECT_EQ(game->currentRound, 0);
    EXPECT_EQ(game->winCount, 0);
    EXPECT_EQ(game->loseCount, 0);
    EXPECT_EQ(game->playerLives, 5);
    EXPECT_EQ(game->Rank, 77) << "the score is not touched";
    EXPECT_TRUE(player.typeModels[1]->activeSelf());
}

TEST_F(SaveLoadManagerTest, ASnapshotAppliedToTheOpponentCarriesItsNameAndItsNameEvent) {
    Journal events;
    Testing::Listen(enemy, events);
    // A record filled in by hand stands in for a downloaded opponent. Unlike picking a character,
    // applying it also sets the name.
    PlayerSaveData record;
    record.CharacterType = 0;
    record.PlayerName = "夜色朦胧";
    record.Money = 15;
    record.HP = 80;
    record.Mp = 4;
    saves->LoadPlayerSaveData(*enemy.character, record);
    EXPECT_EQ(enemy.character->CharacterName, "夜色朦胧");
    EXPECT_EQ(enemy.character->Money, 15);
    EXPECT_EQ(enemy.health->HP_float, 80);
    // The name is announced exactly once, while the new money amount is set without its event.
    EXPECT_EQ(std::count(events.begin(), events.end(), "NameChange"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "MoneyChange"), 0);
}

}  // namespace
}  // namespace Velk::Engine
