// The shipped fighters and managers: every record they hold can be applied, and applying one puts
// its items where it says.
#include "support/item_fixture.hpp"
#include "support/temp_assets.hpp"

#include "game/battle_manager.hpp"
#include "game/input_manager.hpp"
#include "game/save_load_manager.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

constexpr const char* kBattle = "Assets/Quillmoor/Res/Prefab/Battle/Battle.prefab";

using ShippedRecords = Testing::ShippedItems;

struct Named {
    std::string who;
    const PlayerSaveData* record;
};

std::vector<Named> RecordsOf(const Platform::GameObject& battle) {
    std::vector<Named> out;
    for (const char* side : {"Player", "Enemy"}) {
        const Character* fighter = battle.Find(side)->GetComponent<Character>();
        for (std::size_t k = 0; k < fighter->CharacterTypeData_List.size(); ++k)
            out.push_back({std::string(side) + " type " + std::to_string(k),
                           &fighter->CharacterTypeData_List[k]._PlayerSaveData});
    }
    out.push_back(
        {"default opponent", &battle.Find("Managers")->GetComponent<SaveLoadManager>()->defaultEnemy_PlayerSaveData});
    return out;
}

TEST_F(ShippedRecords, EveryRecordListsBagsFirstAndEveryItemFits) {
    Platform::GameObject* battle = Platform::Assets::LoadTemplate(kBattle);
    ASSERT_NE(battle, nullptr) << AssetsTest::ErrorLines(log);
    const auto records = RecordsOf(*battle);
    ASSERT_EQ(records.size(), 5u);
    const auto types = battle->Find("Player")->GetComponent<Character>()->CharacterTypeData_List.size();
    for (const Named& named : records) {
        SCOPED_TRACE(named.who);
        const PlayerSaveData& record = *named.record;
        EXPECT_GE(record.CharacterType, 0);
        EXPECT_LT(record.CharacterType, static_cast<int>(types));
        EXPECT_GT(record.HP, 0);
        ASSERT_FALSE(record.data.empty());
        bool toolSeen = false;
        grid->ClearAndDestroyAllItems();
        log.Clear();
        for (const SaveItemData& item : record.data) {
            const auto row = Cfg::C::CItem::I(item.ItemID);
            ASSERT_NE(row, nullptr) << item.ItemID;
            const Item* shape = Platform::Assets::LoadTemplate(row->MagicPath())->GetComponent<Item>();
            const bool bag = shape->_ItemType == ItemType::Backpack;
            EXPECT_FALSE(bag && toolSeen) << item.ItemID << ": a bag after a tool";
            toolSeen = toolSeen || !bag;
            EXPECT_GE(item.RotationState_int, 0);
            EXPECT_LE(item.RotationState_int, 3);
            EXPECT_NE(grid->PlaceSavedItem(item), nullptr) << item.ItemID;
        }
        EXPECT_EQ(log.Count(Platform::Log::Level::Warning, ""), 0);
    }
    // Each character type's starting record is of that type.
    const Character* player = battle->Find("Player")->GetComponent<Character>();
    for (std::size_t k = 0; k < player->CharacterTypeData_List.size(); ++k)
        EXPECT_EQ(player->CharacterTypeData_List[k]._PlayerSaveData.CharacterType, static_cast<int>(k));
}

// Every first-round offer can be bought and put down by every character type: each starter fits,
// in some turn, on what its starting record leaves free.
TEST_F(ShippedRecords, EveryStarterFitsEveryStartingGrid) {
    Platform::GameObject* battle = Platform::Assets::LoadTemplate(kBattle);
    ASSERT_NE(battle, nullptr) << AssetsTest::ErrorLines(log);
    const Character* player = battle->Find("Player")->GetComponent<Character>();
    int starters = 0;
    for (const auto& row : Cfg::C::CItem::Is()) {
        if (row->Color() != 7) continue;
        ++starters;
        for (const CharacterTypeData& type : player->CharacterTypeData_List) {
            SCOPED_TRACE(type.TypeName + " " + std::to_string(row->Id()));
            grid->ClearAndDestroyAllItems();
            for (const SaveItemData& item : type._PlayerSaveData.data) ASSERT_NE(grid->PlaceSavedItem(item), nullptr);
            bool placed = false;
            for (int turn = 0; turn < 4 && !placed; ++turn)
                for (int x = 0; x < grid->X && !placed; ++x)
                    for (int y = 0; y < grid->Y && !placed; ++y)
                        placed = grid->PlaceSavedItem({row->Id(), turn, {x, y, 0}}) != nullptr;
            EXPECT_TRUE(placed);
        }
    }
    EXPECT_GE(starters, 4);
}

TEST_F(ShippedRecords, PickingACharacterPlacesItsStartingItemsInThePlayersGrid) {
    Platform::GameObject* battle = Platform::Assets::Instantiate(*Platform::Assets::LoadTemplate(kBattle), scene);
    ASSERT_NE(battle, nullptr);
    auto* manager = battle->Find("Managers")->GetComponent<BattleManager>();
    manager->Init();
    Character* player = manager->Player_Character.Get();
    player->ChangeType(1);
    Inventory* playerGrid = manager->Player_Inventory.Get();
    ASSERT_NE(playerGrid, nullptr);
    const PlayerSaveData& record = player->CharacterTypeData_List[1]._PlayerSaveData;
    ASSERT_EQ(playerGrid->BackPackItems.size() + playerGrid->ToolItems.size(), record.data.size());
    // The record written back lists the same items, cells and turns, bags first.
    EXPECT_EQ(battle->Find("Managers")->GetComponent<SaveLoadManager>()->SaveInventory(*playerGrid), record.data);

    // A loose item released over the player's grid goes there through the battle manager, and the
    // drag ends.
    auto* input = battle->Find("Managers")->GetComponent<InputManager>();
    input->SetCurrentState(InputState::DraggingToolItem);
    Item* herb = Make(Testing::kHealingHerb);
    herb->MoveItem(playerGrid->Layout().GetCellCenterWorld({4, 1, 0}));  // free, on the silk satchel
    herb->AddItemToInventory();
    EXPECT_EQ(herb->Owner.Get(), playerGrid);
    EXPECT_EQ(herb->InventoryPos, (Vector3Int{4, 1, 0}));
    EXPECT_EQ(input->CurrentState(), InputState::None);
    EXPECT_TRUE(herb->TryAddItem().second == (ItemGrid{{2}}));  // its own cell is taken now
}

TEST_F(ShippedRecords, AnOpponentsBadItemsAreDroppedNotLeftLoose) {
    Platform::GameObject* battle = Platform::Assets::Instantiate(*Platform::Assets::LoadTemplate(kBattle), scene);
    ASSERT_NE(battle, nullptr);
    auto* manager = battle->Find("Managers")->GetComponent<BattleManager>();
    auto* saves = battle->Find("Managers")->GetComponent<SaveLoadManager>();
    manager->Init();
    Character* enemy = manager->Enemy_Character.Get();
    PlayerSaveData record = saves->defaultEnemy_PlayerSaveData;
    record.data.push_back({4242, 0, {0, 5, 0}});                   // no such row
    record.data.push_back({Testing::kHealingHerb, 0, {9, 0, 0}});  // outside the grid
    record.data.push_back({Testing::kHealingHerb, 0, {3, 5, 0}});  // no bag there
    record.data.push_back({Testing::kHealingHerb, 6, {1, 1, 0}});  // taken by the shield
    log.Clear();
    saves->LoadPlayerSaveData(*enemy, record);
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning, ""), 4);
    scene.Tick(0.02f);
    const std::size_t placed = saves->defaultEnemy_PlayerSaveData.data.size();
    Inventory* grid = manager->Ememy_Inventory.Get();
    EXPECT_EQ(grid->BackPackItems.size() + grid->ToolItems.size(), placed);
    // Every item left in the scene lies in a grid: none for the player to take.
    for (const Item* item : scene.FindObjectsOfType<Item>()) EXPECT_EQ(item->_ItemState, ItemState::BackPack);

    // A record without items empties the grid.
    saves->LoadPlayerSaveData(*enemy, PlayerSaveData{});
    scene.Tick(0.02f);
    EXPECT_TRUE(grid->BackPackItems.empty());
    EXPECT_TRUE(grid->ToolItems.empty());
    EXPECT_TRUE(scene.FindObjectsOfType<Item>().empty());
}

}  // namespace
}  // namespace Velk::Engine
